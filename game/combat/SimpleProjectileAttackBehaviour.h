#pragma once
// A spit: the enemy charges for a second, then fires one projectile along its facing.
#include "combat/EnemyProjectileAttackBehaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

class SimpleProjectileAttackBehaviour : public EnemyProjectileAttackBehaviour {
public:
    /// [Units: s, real time] from the start to the shot.
    static constexpr float ChargeTime = 1.0f;

    engine::Handle<engine::ParticleSystem> chargeUpParticle;
    engine::Handle<engine::ParticleSystem> fireParticle;
    /// Where the projectile appears (the behaviour's own object when unset).
    engine::Handle<engine::Transform> firingOrigin;

    void PerformAttack() override;
    void TerminateAttackBehaviour() override;

protected:
    void Update() override;

private:
    void Fire();

    engine::DelayedCall _firingTimer;
};
