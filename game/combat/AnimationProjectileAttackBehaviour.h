#pragma once
// A spit timed by the attack animation: the charge shows while the clip plays, and the clip's event fires one
// projectile along the enemy's facing.
#include "combat/EnemyProjectileAttackBehaviour.h"

namespace engine {
class Transform;
}

class AnimationProjectileAttackBehaviour : public EnemyProjectileAttackBehaviour {
public:
    engine::Handle<engine::ParticleSystem> chargeUpParticle;
    engine::Handle<engine::ParticleSystem> fireParticle;
    /// Where the projectile appears (the behaviour's own object when unset).
    engine::Handle<engine::Transform> firingOrigin;

    void PerformAttack() override;
    void TerminateAttackBehaviour() override;

protected:
    void OnStart() override { ListenToEventsForGood(); }
    void Update() override;
    /// Every text event of the model fires, whatever its text and also while not performing.
    void OnShotEvent(const std::string& id) override;
};
