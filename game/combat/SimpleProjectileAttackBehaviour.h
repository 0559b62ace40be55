#pragma once
// A spit: the enemy charges for a second, then fires one projectile along its facing.
#include <string>

#include "combat/EnemyAttackBehaviour.h"
#include "combat/ProjectileType.h"

namespace engine {
class ParticleSystem;
class Transform;
}
class EnemyAnimatorController;

class SimpleProjectileAttackBehaviour : public EnemyAttackBehaviour {
public:
    /// [Units: s] from the start to the shot.
    static constexpr float ChargeTime = 1.0f;

    std::string attackAnimParameter = "Attack";
    engine::Handle<engine::ParticleSystem> chargeUpParticle;
    engine::Handle<engine::ParticleSystem> fireParticle;
    /// Where the projectile appears (the behaviour's own object when unset).
    engine::Handle<engine::Transform> firingOrigin;
    ProjectileType projectileType = ProjectileType::MutantPlantSpit;
    engine::Handle<EnemyAnimatorController> enemyAnimatorController;
    float hitDamage = 5.0f;
    /// [Units: m/s]
    float projectileSpeed = 6.0f;
    /// [Units: m]
    float projectileTravelDistance = 10.0f;

    void PerformAttack() override;
    void TerminateAttackBehaviour() override;

protected:
    void OnCreate() override;
    void Update() override;

private:
    void Fire();
    void StopEffects();

    float _firingTimer = -1.0f;  // scaled seconds left until the shot; below 0 when none is due
};
