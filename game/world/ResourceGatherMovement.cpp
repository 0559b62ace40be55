/*
 * Starts tweens that carry an object to a fixed point and report when it arrives. The point is
 * taken by value, so a target that moves afterwards is not followed.
 */
#include "world/ResourceGatherMovement.h"

#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"

void ResourceGatherMovement::Execute(engine::Transform& resourceObject, engine::Vector3 movementPoint,
                                     std::function<void()> onCompleteCallback) {
    // Wraps a copy of the callback, so an empty one is allowed and nothing refers back to this
    // component.
    auto done = [onCompleteCallback] {
        if (onCompleteCallback) onCompleteCallback();
    };
    if (gatherType == GatherType::Straight) {
        engine::Tweens::Move(resourceObject, movementPoint, movementTime).SetEase(engine::Ease::Linear).OnComplete(done);
        return;
    }
    // Rise and fall share the time equally: 0.25 s gives 0.125 s each. Each joined rotation runs
    // alongside the move appended before it, and the last one ends upright.
    const float half = movementTime * 0.5f;
    const engine::Vector3 up = resourceObject.Position() + engine::Vector3::Up() * engine::Random::Range(5.0f, 7.0f);
    engine::Sequence jump = engine::Tweens::CreateSequence();
    jump.Append(engine::Tweens::Move(resourceObject, up, half));
    jump.Join(engine::Tweens::Rotate(resourceObject, engine::Random::RotationUniform(), half));
    jump.Append(engine::Tweens::Move(resourceObject, movementPoint, half));
    jump.Join(engine::Tweens::Rotate(resourceObject, engine::Quaternion::Identity(), half));
    jump.OnComplete(done);
}
