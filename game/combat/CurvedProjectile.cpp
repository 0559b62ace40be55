/*
 * Moves a thrown bomb with two tweens, one for the jump and one for the spin, while a contact test
 * runs in each physics step. Contact damages the surroundings and then calls OnCollided; a jump
 * that completes calls OnCollided directly, so a plain landing deals no damage here. Both ways
 * meet in the state check there, which lets one impact through per shot.
 */
#include "combat/CurvedProjectile.h"

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"

void CurvedProjectile::OnEnable() {
    if (engine::GameObject* model = visual.Get()) model->SetActive(true);
}

void CurvedProjectile::KillMovement() {
    _spinTween.Kill();
    _jumpTween.Kill();
}

void CurvedProjectile::OnPoolRelease() {
    KillMovement();
    Projectile::OnPoolRelease();
}

void CurvedProjectile::SetProjectileTarget(engine::Vector3 targetPos) {
    KillMovement();
    engine::Transform& transform = GetTransform();
    const float half = engine::Vector3::Distance(transform.Position(), targetPos) * 0.5f;
    const float duration = FlightDuration(half * 2.0f);
    engine::Handle<CurvedProjectile> self(this);
    // The completion may run after the bomb has gone back to the pool and been shot again; the
    // handle and flight number keep an old jump from bursting the new flight.
    const std::uint32_t flight = FlightId();
    // For a target 10 m away, half is 5: jump power 2, two jumps, 1.5 s.
    _jumpTween = engine::Tweens::Jump(transform, targetPos, half * 0.4f, 2, duration)
                     .SetEase(engine::Ease::Flash)
                     .OnComplete([self, flight] {
                         CurvedProjectile* bomb = self.Get();
                         if (bomb != nullptr && bomb->FlightId() == flight) bomb->OnCollided();
                     });
    _spinTween = engine::Tweens::LocalRotate(transform, engine::Random::OnUnitSphere() * 1000.0f, duration)
                     .SetRelative()
                     .SetEase(engine::Ease::Linear);
}

bool CurvedProjectile::HitCheck() {
    if (state != State::Shot) return false;
    const engine::Vector3 position = GetTransform().Position();
    int count = engine::Physics::OverlapSphereNonAlloc(position, collideRadius, _hitBuffer.data(), HitBufferSize,
                                                       projectileData.collideLayerMask);
    if (count <= 0) return false;
    // Damage comes before the impact. If it already ended the flight, the state check in
    // OnCollided makes the next call do nothing.
    DamageInSphere(position, damageRadius, _hitBuffer.data(), HitBufferSize, false);
    OnCollided();
    return true;
}

void CurvedProjectile::OnCollided() {
    if (state != State::Shot) return;  // contact and landing in one step: one burst
    KillMovement();
    if (engine::ParticleSystem* effect = impactParticle.Get())
        effect->GetTransform().SetRotation(engine::Quaternion::Identity());
    StandardImpact(visual.Get());
}
