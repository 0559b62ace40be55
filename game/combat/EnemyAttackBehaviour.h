#pragma once
// One way an enemy attacks (a bite, a spit of projectiles...). The enemy's brain chooses a behaviour, chases
// until the target is within its range and starts it with PerformAttack; the behaviour plays its animation,
// waits for its moment, runs its hit behaviours on what it hits and reports completion.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}
class AttackHitBehaviour;
class Enemy;

class EnemyAttackBehaviour : public engine::Component {
protected:
    // Every behaviour's frame hook reads this first: it stands right after the component's own fields.
    bool _isPerforming = false;

public:
    /// [Units: s] a performing behaviour that keeps the base frame hook gives up after this.
    static constexpr float SafetyTimeOut = 5.0f;

    /// What its hits affect, and what its projectiles collide with.
    std::uint32_t DamageLayerMask = 0;
    std::uint32_t CollideLayerMask = 0;
    /// Weight in the brain's random choice.
    int selectionWeight = 1;
    /// [Units: m] the brain chases until the target is this close (+ 0.2); most behaviours hit within it.
    float attackRange = 1.5f;
    /// [Units: s] from a start until the behaviour is available again.
    float cooldown = 1.0f;
    std::vector<engine::Handle<AttackHitBehaviour>> attackHitBehaviours;
    bool active = true;
    /// [Units: s] how long the enemy keeps turning toward its target after a start.
    float rotationTimeDuringAttack = 0.5f;

    /// Raised when the attack is over (not when it is terminated).
    engine::Event<bool> AttackBehaviourCompleted;

    Enemy* BelongsTo() const { return _belongsTo.Get(); }
    bool IsPerforming() const { return _isPerforming; }

    /// The base records the start and resets the turn timer; members ignore the call while performing.
    virtual void PerformAttack();
    /// Stops the attack without a completion event.
    virtual void TerminateAttackBehaviour();
    virtual bool CanPerform() const { return true; }
    /// Every hit behaviour of the list on `target`, in list order.
    virtual void ExecuteAttackHitBehaviours(engine::GameObject& target);

    /// Off cooldown, able to perform and active.
    bool IsAvailable() const;
    bool IsOnCooldown() const;
    /// For rotationTimeDuringAttack after a start, turns the enemy toward its attack target.
    void RotateTowardsTarget();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// The safety time-out (kept only by behaviours that may wait forever).
    void Update() override;
    /// Not performing any more, then AttackBehaviourCompleted(true).
    void ReportCompletion();
    /// For members: false while performing; otherwise the base start and IsPerforming set.
    bool BeginPerform();

private:
    engine::Handle<Enemy> _belongsTo;
    float _turnTimer = 0.0f;
    float _lastStart = std::numeric_limits<float>::lowest();
    float _safetyTimer = 0.0f;
};
