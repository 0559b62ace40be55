#pragma once
// A gun that fires one projectile per attack animation, when the animation raises AttackStarted.
#include "combat/ProjectileWeapon.h"
#include "engine/core/Event.h"

namespace engine {
class ParticleSystem;
}

class RangeWeapon : public ProjectileWeapon {
public:
    engine::Handle<engine::GameObject> projectileSpawnPoint;
    engine::Handle<engine::ParticleSystem> muzzleVfx;
    /// Raised with each launched projectile (a knock-back upgrade listens).
    engine::Event<Projectile*> projectileFire;

    /// In combat; the first attack is ready a tenth of the interval later.
    void StartCombat() override;
    void OnFire() override;
    /// A fire-rate upgrade replaces the interval.
    void SetNewFireFrequency(float newFireFrequency) { firePeriod.frequency = newFireFrequency; }

protected:
    void OnCreate() override;
    void Update() override;
};
