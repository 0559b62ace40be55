#pragma once
// A ring of projectiles timed by the attack animation: each event of the clip fires `projectileAmount`
// projectiles outward from around the origin at equal angles.
#include "combat/EnemyProjectileAttackBehaviour.h"

namespace engine {
class Transform;
}

class AnimationAreaProjectileAttackBehaviour : public EnemyProjectileAttackBehaviour {
public:
    engine::Handle<engine::ParticleSystem> chargeUpParticle;
    engine::Handle<engine::ParticleSystem> fireParticle;
    /// The ring's centre (the behaviour's own object when unset).
    engine::Handle<engine::Transform> origin;
    /// [Units: m] how far from the centre each projectile starts.
    float firePointRadius = 0.5f;
    /// None at all when 0 or less.
    int projectileAmount = 8;

    void PerformAttack() override;
    void TerminateAttackBehaviour() override;

    /// Fires the ring now (what each event does).
    void FireRing();

protected:
    void OnStart() override { ListenToEventsForGood(); }
    void Update() override;
    void OnShotEvent(const std::string& id) override;
};
