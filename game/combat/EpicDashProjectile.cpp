/*
 * Flies a projectile along one tweened jump and ends it by contact or by landing.
 * SetProjectileTarget starts the jump and a delayed call that switches on the contact test; from
 * then on FixedUpdate looks for colliders. Both that test and the jump's completion lead to
 * OnCollided, which acts just while the state is still Shot.
 */
#include "combat/EpicDashProjectile.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"

void EpicDashProjectile::OnCreate() {
    // The rotation the model was set up with is kept, because each dash tilts the model and a
    // reused object must start upright again (OnEnable puts it back).
    if (engine::GameObject* model = visual.Get()) _visualRotation = model->GetTransform().LocalRotation();
}

void EpicDashProjectile::OnEnable() {
    _doHitCheck = false;
    if (engine::GameObject* model = visual.Get()) {
        model->SetActive(true);
        model->GetTransform().SetLocalRotation(_visualRotation);
    }
}

void EpicDashProjectile::OnPoolRelease() {
    _jumpTween.Kill();
    Projectile::OnPoolRelease();
}

void EpicDashProjectile::SetProjectileTarget(engine::Vector3 targetPos, float dashHeight, float dashDuration,
                                             engine::Ease dashEase) {
    _jumpTween.Kill();
    engine::Handle<EpicDashProjectile> self(this);
    // Both callbacks compare this id with the current one. The handle only tells that the object
    // still exists, which a pooled object does in its next flight too, and the delayed call is not
    // killed with the jump.
    const std::uint32_t flight = FlightId();
    _jumpTween = engine::Tweens::Jump(GetTransform(), targetPos, dashHeight, 1, dashDuration)
                     .SetEase(dashEase)
                     .OnComplete([self, flight] {
                         EpicDashProjectile* dash = self.Get();
                         if (dash != nullptr && dash->FlightId() == flight) dash->OnCollided();
                     });
    // Half-way on the same (game) clock as the jump: at a near-zero time scale a real-time switch would start
    // the contact test while the dash has barely left the ground.
    engine::Tweens::DelayedCall(dashDuration * 0.5f, [self, flight] {
        EpicDashProjectile* dash = self.Get();
        if (dash == nullptr || dash->FlightId() != flight || dash->state != State::Shot) return;
        if (engine::GameObject* model = dash->visual.Get())
            engine::Tweens::LocalRotate(model->GetTransform(), engine::Vector3{160.0f, 0.0f, 0.0f}, 0.1f);
        dash->_doHitCheck = true;
    }, false);
}

void EpicDashProjectile::FixedUpdate() {
    if (!_doHitCheck || state != State::Shot) return;
    const engine::Vector3 position = GetTransform().Position();
    // Two radii are at work: collideRadius decides whether there is a contact, hitRadius who is
    // damaged by it. The buffer's contents are not needed after the count, so DamageInSphere may
    // use it again.
    int count = engine::Physics::OverlapSphereNonAlloc(position, collideRadius, _hitBuffer.data(), HitBufferSize,
                                                       projectileData.collideLayerMask);
    if (count <= 0) return;
    DamageInSphere(position, hitRadius, _hitBuffer.data(), HitBufferSize, false);
    OnCollided();
}

void EpicDashProjectile::OnCollided() {
    if (state != State::Shot) return;
    _jumpTween.Kill();
    StandardImpact(visual.Get());
}

void EpicDashProjectile::OverrideProjectileRadius(float newCollideRadius) {
    // Despite the parameter's name this changes hitRadius; collideRadius stays. A change under
    // 0.01 m is ignored, and the negated comparison below also refuses NaN.
    if (std::fabs(newCollideRadius - hitRadius) < 0.01f) return;
    if (hitRadius <= 0.0f || !(newCollideRadius > 0.0f) || !std::isfinite(newCollideRadius)) return;
    // Must run before hitRadius is replaced, as it needs the old value: going from 2 m to 3 m
    // gives a scale of 5 * 3 / 2 = 7.5.
    if (engine::ParticleSystem* effect = impactParticle.Get())
        effect->GetTransform().SetLocalScale(engine::Vector3::One() * (5.0f * newCollideRadius / hitRadius));
    hitRadius = newCollideRadius;
}
