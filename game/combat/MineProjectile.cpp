/*
 * Takes a mine through its flight by state: Shot while it hops and waits, Stuck once armed, then
 * the impact. SetProjectileTarget starts the hop, whose completion starts a delayed call that arms
 * the mine. From then on FixedUpdate tests for colliders, and both a find and the end of the armed
 * time lead to OnCollided.
 */
#include "combat/MineProjectile.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"

void MineProjectile::OnEnable() {
    if (engine::GameObject* model = visual.Get()) model->SetActive(true);
}

void MineProjectile::OnPoolRelease() {
    _jumpTween.Kill();
    Projectile::OnPoolRelease();
}

void MineProjectile::SetProjectileTarget(engine::Vector3 targetPos) {
    _jumpTween.Kill();
    engine::Handle<MineProjectile> self(this);
    const std::uint32_t flight = FlightId();
    _jumpTween = engine::Tweens::Jump(GetTransform(), targetPos, 2.0f, 1, HopDuration)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([self, flight] {
                         // A 0.5 s hop and a 0.5 s delay arm the mine about 1 s after launch. This
                         // call is not held in _jumpTween, so it checks for itself that the same
                         // flight is still in Shot.
                         engine::Tweens::DelayedCall(ArmDelay, [self, flight] {
                             MineProjectile* mine = self.Get();
                             if (mine == nullptr || mine->FlightId() != flight || mine->state != State::Shot) return;
                             mine->state = State::Stuck;
                             mine->GetTransform().SetRotation(engine::Quaternion::Identity());
                             mine->_timeArmed = 0.0f;
                         });
                     });
}

void MineProjectile::FixedUpdate() {
    if (state != State::Stuck) return;
    int count = engine::Physics::OverlapSphereNonAlloc(GetTransform().Position(), collideRadius, _hitBuffer.data(),
                                                       HitBufferSize, projectileData.collideLayerMask);
    if (count > 0) {
        const engine::Vector3 forward = GetTransform().Forward();
        for (int i = 0; i < count; ++i) {
            engine::Collider* collider = _hitBuffer[static_cast<size_t>(i)];
            if (collider == nullptr || !OnDamageLayers(*collider)) continue;
            if (!DealDamage(*collider, forward))
                engine::Log::Warning("No Damageable component found on collider: " + collider->GetGameObject().Name());
        }
        // Any overlap on the collide mask sets the mine off, even when nothing found was on the
        // damage layers.
        OnCollided();
    }
    if (state != State::Stuck) return;
    _timeArmed += engine::Time::DeltaTime();
    if (_timeArmed > ArmedLifetime) OnCollided();
}

void MineProjectile::OnCollided() {
    // DealDamage may already have ended the flight before FixedUpdate gets here; the impact must
    // not run twice.
    if (state != State::Shot && state != State::Stuck) return;
    _jumpTween.Kill();
    StandardImpact(visual.Get());
}
