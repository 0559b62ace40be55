/*
 * Spins the star in two chained tweens, started anew each time the object is enabled. The first
 * turn accelerates, and its completion stores an endless linear spin in the same field, so
 * OnDisable stops whichever one is running.
 */
#include "combat/visuals/NinjaStarTweenHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"

void NinjaStarTweenHandler::OnEnable() {
    engine::Transform& star = GetTransform();
    star.SetLocalEulerAngles({static_cast<float>(engine::Random::Range(-15, 15)), static_cast<float>(engine::Random::Range(0, 360)),
                              static_cast<float>(engine::Random::Range(-10, 10))});
    _spin.Kill();
    engine::Handle<NinjaStarTweenHandler> self(this);
    _spin = engine::Tweens::LocalRotate(star, {0.0f, 360.0f, 0.0f}, tweenDuration, engine::RotateMode::FastBeyond360)
                .SetRelative()
                .SetEase(engine::Ease::InCubic)
                .OnComplete([self] {
                    NinjaStarTweenHandler* handler = self.Get();
                    // The star may be gone or disabled when the first turn completes; an endless
                    // spin started then would have no later OnDisable to end it.
                    if (handler == nullptr || !handler->IsActiveAndEnabled()) return;
                    handler->_spin = engine::Tweens::LocalRotate(handler->GetTransform(), {0.0f, 360.0f, 0.0f}, handler->tweenDuration,
                                                                 engine::RotateMode::FastBeyond360)
                                         .SetRelative()
                                         .SetEase(engine::Ease::Linear)
                                         .SetLoops(-1, engine::LoopType::Incremental);
                });
}
