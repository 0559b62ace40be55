/*
 * Turns animation events into melee hits. PerformAttack starts the animation, and its events come
 * back through the transmitter to OnAnimationEvent, which either strikes or reports completion.
 * The performing flag kept by the base class gates this path: turning, striking and completing
 * happen only while it is set. The subscription lasts as long as the component is enabled.
 */
#include "combat/SimpleMeleeAttackBehaviour.h"

#include "combat/AnimatorEventTransmitter.h"
#include "combat/Enemy.h"
#include "combat/EnemyAnimatorController.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

// A transmitter that is already set is kept; otherwise the first one below the enemy is taken,
// inactive children included.
void SimpleMeleeAttackBehaviour::OnCreate() {
    EnemyAttackBehaviour::OnCreate();
    if (!animatorEventTransmitter)
        if (Enemy* enemy = BelongsTo())
            animatorEventTransmitter.Reset(enemy->GetComponentInChildren<AnimatorEventTransmitter>(true));
}

void SimpleMeleeAttackBehaviour::OnEnable() {
    if (AnimatorEventTransmitter* transmitter = animatorEventTransmitter.Get())
        transmitter->AnimationEventStringTriggered.Subscribe(*this,
                                                             [this](const std::string& id) { OnAnimationEvent(id); });
}

void SimpleMeleeAttackBehaviour::OnDisable() {
    if (AnimatorEventTransmitter* transmitter = animatorEventTransmitter.Get())
        transmitter->AnimationEventStringTriggered.UnsubscribeOwner(this);
}

void SimpleMeleeAttackBehaviour::PerformAttack() {
    if (!BeginPerform()) return;
    if (AnimatorEventTransmitter* transmitter = animatorEventTransmitter.Get())
        if (engine::Animator* animator = transmitter->GetAnimator()) animator->SetTrigger(attackAnimParameter);
}

void SimpleMeleeAttackBehaviour::TerminateAttackBehaviour() { EnemyAttackBehaviour::TerminateAttackBehaviour(); }

void SimpleMeleeAttackBehaviour::Update() {
    if (_isPerforming) RotateTowardsTarget();
}

void SimpleMeleeAttackBehaviour::OnAnimationEvent(const std::string& id) {
    // Events can still arrive from an animation whose attack has been terminated; they must
    // neither hit nor complete anything.
    if (!_isPerforming) return;
    if (id == "Attack") Strike();
    else if (id == "AttackCompleted") ReportCompletion();
}

void SimpleMeleeAttackBehaviour::Strike() {
    const engine::Vector3 position = GetTransform().Position();
    const engine::Vector3 forward = GetTransform().Forward();
    // The buffer caps one strike at seven colliders, counted before the angle test.
    int count = engine::Physics::OverlapSphereNonAlloc(position, attackRange, _hitBuffer.data(), HitBufferSize,
                                                       DamageLayerMask);
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _hitBuffer[static_cast<size_t>(i)];
        if (collider == nullptr) continue;
        engine::Vector3 toCollider = collider->GetTransform().Position() - position;
        // A collider at the enemy's own position has no direction to measure, so it counts as
        // straight ahead.
        float angle = toCollider.SqrMagnitude() < 1e-10f ? 0.0f : engine::Vector3::Angle(forward, toCollider.Normalized());
        // The angle goes to the collider's pivot, not its nearest point. With forward (0, 0, 1)
        // and 75 degrees, an offset of (1, 0, 1) gives 45 and is hit, while (1, 0, 0) gives 90 and
        // is missed.
        if (angle <= attackAngle + 1e-3f) ExecuteAttackHitBehaviours(collider->GetGameObject());
        // A hit may have killed the enemy's last target or ended this attack (the enemy died): stop then.
        if (!_isPerforming) return;
    }
}
