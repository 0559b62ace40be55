#pragma once
// What the enemy attacks that fire projectiles share: the attack trigger, the projectile kind and what its
// shots carry, and the shot itself (a projectile of the kind taken from its pool and fired along its facing).
#include <string>

#include "combat/EnemyAttackBehaviour.h"
#include "combat/ProjectileType.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
}
class AnimatorEventTransmitter;
class EnemyAnimatorController;

class EnemyProjectileAttackBehaviour : public EnemyAttackBehaviour {
public:
    std::string attackAnimParameter = "Attack";
    ProjectileType projectileType = ProjectileType::MutantPlantSpit;
    engine::Handle<EnemyAnimatorController> enemyAnimatorController;
    float hitDamage = 5.0f;
    /// [Units: m/s]
    float projectileSpeed = 6.0f;
    /// [Units: m]
    float projectileTravelDistance = 10.0f;
    /// The model's event relay (the animation forms fire on its events).
    engine::Handle<AnimatorEventTransmitter> eventTransmitter;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// The animation forms: from the first frame on, every text event of the relay reaches OnShotEvent,
    /// whether or not the behaviour performs.
    void ListenToEventsForGood();
    virtual void OnShotEvent(const std::string& /*id*/) {}
    void FireTrigger();
    /// One projectile at `position` looking along `rotation`, credited to this behaviour's object; none when
    /// the kind has no pool (logged by the pool owner).
    void FireProjectile(engine::Vector3 position, engine::Quaternion rotation);
    /// The enemy's attack target's position, or null without one.
    bool TargetPosition(engine::Vector3& out) const;

    static void Play(engine::ParticleSystem* effect);
    static void StopAndClear(engine::ParticleSystem* effect);
};
