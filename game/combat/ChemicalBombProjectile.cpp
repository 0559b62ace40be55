#include "combat/ChemicalBombProjectile.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"

void ChemicalBombProjectile::OverrideProjectileRadius(float newCollideRadius) {
    if (std::fabs(newCollideRadius - damageRadius) < 0.01f) return;
    // The content check keeps both radii above zero; a bad call leaves the bomb as it is.
    if (damageRadius <= 0.0f || !(newCollideRadius > 0.0f) || !std::isfinite(newCollideRadius)) return;
    const float ratio = newCollideRadius / damageRadius;
    GetTransform().SetLocalScale(engine::Vector3::One() * ratio);
    collideRadius *= ratio;
    damageRadius = newCollideRadius;
}

bool ChemicalBombProjectile::HitCheck() {
    if (state != State::Shot) return false;
    int count = engine::Physics::OverlapSphereNonAlloc(GetTransform().Position(), collideRadius, _hitBuffer.data(),
                                                       HitBufferSize, projectileData.collideLayerMask);
    if (count <= 0) return false;
    OnCollided();
    return true;
}

void ChemicalBombProjectile::OnCollided() {
    if (state != State::Shot) return;  // one explosion per flight
    KillMovement();
    if (impactParticle.Get() != nullptr) {
        GetTransform().SetRotation(engine::Quaternion::Identity());
        StandardImpact(visual.Get());
        DamageInSphere(GetTransform().Position(), damageRadius, _hitBuffer.data(), HitBufferSize, false);
        return;
    }
    // Content gives every chemical bomb an impact effect; without one it only goes out.
    state = State::Hit;
    ReleaseSelf();
}
