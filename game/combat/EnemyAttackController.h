#pragma once
// The brain of an enemy unit. Each frame it decides whether the unit picks a hero to fight, chases it, stands
// and attacks, or gives up because it ran too far from its spawner. The attacks are the unit's attack
// behaviours (its AttackSet): one at a time is chosen, chased into range, started and waited for. A unit
// starts fights only while its pack is active (the party is near); a unit that is hit takes its attacker as
// target, and so does the rest of its pack.
#include <array>
#include <cstdint>
#include <limits>

#include "combat/AttackSet.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider;
}
class Enemy;
class EnemyAttackBehaviour;

class EnemyAttackController : public engine::Component {
    // Read every frame by the unit and the brain: first, beside the settings below.
    engine::Handle<Enemy> _enemy;
    engine::Handle<engine::Component> _attackTarget;
    float _lastAttackTime = std::numeric_limits<float>::lowest();

public:
    /// [Units: m] the chase gives up beyond the range of a behaviour plus this.
    static constexpr float ChaseTolerance = 0.2f;

    /// [Units: m] how far from its spawner the unit may go.
    float maxChaseDistance = 25.0f;
    /// [Units: m] the radius in which it searches for a hero.
    float aggressionRange = 15.0f;
    /// [Units: s]
    float delayBetweenAttackBehaviours = 1.0f;
    /// Never chases (turrets, plants).
    bool isStationary = false;
    // Present for the editor's sake; the brain does not use them.
    bool alwaysRotateToTarget = false;
    std::uint32_t characterLayerMask = 0;
    /// A time stamp: no target search and no attack start before it.
    float attackCooldown = 0.0f;
    AttackSet attackSet;

    engine::Event<> AttackBehaviourCompleted;
    engine::Event<> AttackSetCompleted;

    /// The hero it fights (null when none, or when that hero's unit is gone).
    engine::Component* AttackTarget() const { return _attackTarget.Get(); }
    /// Time stamp of the last completed attack.
    float LastAttackTime() const { return _lastAttackTime; }
    EnemyAttackBehaviour* CurrentAttackBehaviour() const { return _currentAttackBehaviour.Get(); }

    /// The first living hero in party order within `max_dist` (3D) of the unit; not the nearest one.
    engine::Component* FindClosestCharacter(float max_dist) const;
    /// Takes the target and hands it to every pack member without one.
    void SetAttackTarget(engine::Component* attack_target);
    void SetTargetIfThereIsNoTarget(engine::Component* target);
    /// From the unit's damage handler: the attacker becomes the target of this unit and of its pack, where they
    /// have none. Nothing without a hero.
    void OnAttackedBy(engine::Component* character);
    bool IsThereAnyAvailableAttackBehaviour() const;
    /// The first available behaviour of the set, or one drawn by weight.
    EnemyAttackBehaviour* GetAttackBehaviour();
    void StartNewAttackBehaviour();
    /// Terminates the current behaviour (no completion event) and forgets it.
    void ClearAttackBehaviour();
    /// ClearAttackBehaviour and no target.
    void ResetAttack();
    /// Strolls home, waits a second before searching again and forgets the fight.
    void ChasedTooFar();
    bool ShouldChase() const;
    void Chase();
    void StartAttacking();

    void OnSpawnerActivated();
    void OnEnemyDeathStarted(Enemy* enemy);
    void OnCurrentAttackBehaviourCompleted(bool success);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool IsTargetAlive(engine::Component& target) const;

    engine::Handle<EnemyAttackBehaviour> _currentAttackBehaviour;
    std::array<engine::Collider*, 10> _colliderBuffer{};
};
