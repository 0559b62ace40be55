/*
 * Keeps the timing and the performing flag that concrete attacks build on. An attack begins
 * through BeginPerform, and ends either through ReportCompletion, which raises the event, or
 * through TerminateAttackBehaviour, which does not. The owner's death and the safety time-out take
 * the silent way.
 */
#include "combat/EnemyAttackBehaviour.h"

#include "combat/AttackHitBehaviour.h"
#include "combat/Enemy.h"
#include "combat/EnemyAttackController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void EnemyAttackBehaviour::OnCreate() {
    _belongsTo.Reset(GetComponentInParent<Enemy>(true));
    if (Enemy* enemy = _belongsTo.Get())
        enemy->OnStartedDying.Subscribe(*this, [this](Enemy*) { TerminateAttackBehaviour(); });
}

void EnemyAttackBehaviour::OnDestroy() {
    if (Enemy* enemy = _belongsTo.Get()) enemy->OnStartedDying.UnsubscribeOwner(this);
}

void EnemyAttackBehaviour::PerformAttack() {
    _lastStart = engine::Time::TimeF();
    _turnTimer = 0.0f;
}

bool EnemyAttackBehaviour::BeginPerform() {
    if (_isPerforming) return false;
    // Named with its class so that it runs the base version; a virtual call could lead back into
    // the override that called this.
    EnemyAttackBehaviour::PerformAttack();
    _isPerforming = true;
    _safetyTimer = 0.0f;
    return true;
}

void EnemyAttackBehaviour::TerminateAttackBehaviour() {
    _isPerforming = false;
    _safetyTimer = 0.0f;
}

void EnemyAttackBehaviour::ExecuteAttackHitBehaviours(engine::GameObject& target) {
    for (const auto& handle : attackHitBehaviours)
        if (AttackHitBehaviour* hit = handle.Get()) hit->ExecuteHitBehaviour(target);
}

// Counted from the start, not the end: with a cooldown of 1 s, an attack lasting 0.8 s is ready
// 0.2 s after it ends. A behaviour never started is off cooldown.
bool EnemyAttackBehaviour::IsOnCooldown() const { return engine::Time::TimeF() - _lastStart < cooldown; }

bool EnemyAttackBehaviour::IsAvailable() const { return !IsOnCooldown() && CanPerform() && active; }

void EnemyAttackBehaviour::RotateTowardsTarget() {
    if (_turnTimer >= rotationTimeDuringAttack) return;
    // Time runs even when there is no target, so one found late gets only the rest of the turning
    // time.
    _turnTimer += engine::Time::DeltaTime();
    Enemy* enemy = _belongsTo.Get();
    EnemyAttackController* controller = enemy != nullptr ? enemy->AttackController() : nullptr;
    engine::Component* target = controller != nullptr ? controller->AttackTarget() : nullptr;
    if (target == nullptr) return;
    engine::Vector3 toTarget = target->GetTransform().Position() - GetTransform().Position();
    if (toTarget.SqrMagnitude() < 1e-10f) return;
    enemy->RotateToDirection(toTarget.Normalized());
}

void EnemyAttackBehaviour::ReportCompletion() {
    // Cleared before the event, so a listener that starts this attack again is not turned away by
    // BeginPerform.
    _isPerforming = false;
    _safetyTimer = 0.0f;
    AttackBehaviourCompleted.Raise(true);
}

void EnemyAttackBehaviour::Update() {
    if (!_isPerforming) return;
    _safetyTimer += engine::Time::DeltaTime();
    if (_safetyTimer >= SafetyTimeOut) {
        _isPerforming = false;
        TerminateAttackBehaviour();
    }
}
