/*
 * Passes movement, death and attack triggers on to the animator found among the unit's children
 * when it is created. Without an animator the calls do nothing, so callers need not check.
 */
#include "combat/EnemyAnimatorController.h"

#include "engine/random/Random.h"

// The random offset is set once and only if the model has that parameter.
void EnemyAnimatorController::OnCreate() {
    _animator.Reset(GetComponentInChildren<engine::Animator>(true));
    // Units of one kind do not walk in step.
    if (engine::Animator* animator = _animator.Get())
        if (animator->HasParameter(MovementOffsetHash)) animator->SetFloat(MovementOffsetHash, engine::Random::Value());
}

// With a multiplier of 1.5, a speed of 2 is sent as 3.
void EnemyAnimatorController::SetMovementSpeed(float speed) {
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(MovementSpeedHash, animationSpeedMultiplier * speed);
}

void EnemyAnimatorController::StartMovementAnimation() {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(IsMovingHash, true);
}

void EnemyAnimatorController::StopMovementAnimation() {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(IsMovingHash, false);
}

void EnemyAnimatorController::StartDeathAnimation() { SetTrigger(DeathHash); }

void EnemyAnimatorController::SetTrigger(engine::AnimatorId trigger) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}
