/*
 * Winds up for a set time under a filling circle, then hits what lies within the attack range.
 * PerformAttack triggers the animation and starts the routine that does the timing, so the blow
 * follows gettingReadyTime and not a clip event. The enemy's stroll hold is set for the wind-up
 * and must be released on both ways out, the routine's end and TerminateAttackBehaviour.
 */
#include "combat/AreaSimpleMeleeAttackBehaviour.h"

#include "combat/AnimatorEventTransmitter.h"
#include "combat/Enemy.h"
#include "combat/StandartCircularFillPreview.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void AreaSimpleMeleeAttackBehaviour::OnCreate() {
    EnemyAttackBehaviour::OnCreate();
    // A transmitter that is already set is kept; the search is only the fallback.
    if (!animatorEventTransmitter)
        if (Enemy* enemy = BelongsTo())
            animatorEventTransmitter.Reset(enemy->GetComponentInChildren<AnimatorEventTransmitter>(true));
}

void AreaSimpleMeleeAttackBehaviour::SetHold(bool hold) {
    if (Enemy* enemy = BelongsTo()) enemy->strollAroundHoldFlag = hold;
}

void AreaSimpleMeleeAttackBehaviour::PerformAttack() {
    if (!BeginPerform()) return;
    if (AnimatorEventTransmitter* transmitter = animatorEventTransmitter.Get())
        if (engine::Animator* animator = transmitter->GetAnimator()) animator->SetTrigger(attackAnimParameter);
    // A routine left from an earlier attack would land a second blow.
    _routine.Stop();
    _routine = StartRoutine(AttackRoutine());
}

engine::Routine AreaSimpleMeleeAttackBehaviour::AttackRoutine() {
    SetHold(true);
    if (StandartCircularFillPreview* preview = attackPreview.Get()) preview->Initialize(gettingReadyTime, attackRange, false);
    co_await engine::WaitForSeconds(gettingReadyTime);
    ReportCompletion();
    SetHold(false);
    // Read after the wait, so the blow lands where the enemy is now.
    const engine::Vector3 position = GetTransform().Position();
    // The buffer limits one slam to 7 colliders.
    const int count = engine::Physics::OverlapSphereNonAlloc(position, attackRange, _hitBuffer.data(), HitBufferSize,
                                                             DamageLayerMask);
    for (int i = 0; i < count; ++i)
        if (engine::Collider* collider = _hitBuffer[static_cast<size_t>(i)]) ExecuteAttackHitBehaviours(collider->GetGameObject());
}

void AreaSimpleMeleeAttackBehaviour::TerminateAttackBehaviour() {
    EnemyAttackBehaviour::TerminateAttackBehaviour();
    // Stopping the routine cancels a blow that has not landed yet.
    _routine.Stop();
    if (StandartCircularFillPreview* preview = attackPreview.Get()) preview->ResetAndDespawn();
    SetHold(false);
}
