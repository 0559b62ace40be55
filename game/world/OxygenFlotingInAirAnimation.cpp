/*
 * Loops a transform along a closed path centred on its local position at the moment of the call,
 * after ending any earlier loop.
 */
#include "world/OxygenFlotingInAirAnimation.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"

void OxygenFlotingInAirAnimation::StartAnimation() {
    _pathTween.Kill();
    engine::Transform& transform = GetTransform();
    const engine::Vector3 l = transform.LocalPosition();
    const engine::Vector3 f = transform.Forward();
    const engine::Vector3 u = engine::Vector3::Up();
    // The path crosses the centre halfway and ends there, so restarting the loop shows no jump. It
    // reaches 0.5 forward and back, and 0.25 up and down.
    std::vector<engine::Vector3> points = {l + f * 0.5f - u * 0.25f, l + f * 0.5f + u * 0.25f, l,
                                           l - f * 0.5f - u * 0.25f, l - f * 0.5f + u * 0.25f, l};
    _pathTween = engine::Tweens::LocalPath(transform, std::move(points), LoopDuration, engine::PathType::CatmullRom)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Restart)
                     .SetDelay(engine::Random::Range(0.0f, 1.0f));
}

void OxygenFlotingInAirAnimation::StopAnimation() { _pathTween.Kill(); }
