#pragma once
// A creature that blows itself up: its attack animation's "Attack" event kills it, credited to the hero it
// targets, and when its death completes, however it died, its blast hits everything within the attack range.
#include <array>
#include <string>

#include "combat/EnemyAttackBehaviour.h"

namespace engine {
class Collider;
}
class AnimatorEventTransmitter;
class Damageable;

class ExplosiveAttackBehaviour : public EnemyAttackBehaviour {
public:
    static constexpr int HitBufferSize = 7;
    /// The damage it deals itself: enough for any creature.
    static constexpr float SelfDamage = 999.0f;

    std::string attackAnimParameter = "Attack";
    engine::Handle<AnimatorEventTransmitter> animatorEventTransmitter;

    void PerformAttack() override;
    /// The blast (what the death's completion sets off).
    void Explode();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnAnimationEvent(const std::string& id);

    std::array<engine::Collider*, HitBufferSize> _hitBuffer{};
    engine::Handle<Damageable> _damageable;
};
