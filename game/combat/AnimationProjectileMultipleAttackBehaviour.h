#pragma once
// A volley timed by the attack animation: each event of the clip fires one projectile from the next firing
// origin at the enemy's target; the attack counts as done after every event.
#include <vector>

#include "combat/EnemyProjectileAttackBehaviour.h"

namespace engine {
class Transform;
}

class AnimationProjectileMultipleAttackBehaviour : public EnemyProjectileAttackBehaviour {
public:
    std::vector<engine::Handle<engine::ParticleSystem>> chargeUpParticles;
    std::vector<engine::Handle<engine::ParticleSystem>> fireParticles;
    /// Used in turn, one per event; events beyond the last origin fire nothing.
    std::vector<engine::Handle<engine::Transform>> firingOrigins;

    int ShotIndex() const { return _shotIndex; }

    void PerformAttack() override;
    void TerminateAttackBehaviour() override;

protected:
    void OnStart() override { ListenToEventsForGood(); }
    void Update() override;
    void OnShotEvent(const std::string& id) override;

private:
    void StopCharges();

    int _shotIndex = 0;
};
