#pragma once
// A bite or claw in front of the enemy: the attack animation's "Attack" event hits what stands within the
// attack range and angle, its "AttackCompleted" event ends the attack.
#include <array>
#include <string>

#include "combat/EnemyAttackBehaviour.h"

namespace engine {
class Collider;
}
class AnimatorEventTransmitter;

class SimpleMeleeAttackBehaviour : public EnemyAttackBehaviour {
public:
    static constexpr int HitBufferSize = 7;

    /// The animator trigger of the attack.
    std::string attackAnimParameter = "Attack";
    /// [Units: degrees] hits reach this far to each side of the enemy's forward direction.
    float attackAngle = 75.0f;
    engine::Handle<AnimatorEventTransmitter> animatorEventTransmitter;

    void PerformAttack() override;
    void TerminateAttackBehaviour() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnAnimationEvent(const std::string& id);
    void Strike();

    std::array<engine::Collider*, HitBufferSize> _hitBuffer{};
};
