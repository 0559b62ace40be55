/*
 * Turns an attack into the creature's own death and the death into a blast. PerformAttack sets the
 * animator trigger, the animation's event then deals the self damage, and the enemy's
 * OnDeathCompleted calls Explode. The two event subscriptions last from OnEnable to OnDisable, so
 * a disabled behaviour neither reacts to the animation nor explodes.
 */
#include "combat/ExplosiveAttackBehaviour.h"

#include "combat/AnimatorEventTransmitter.h"
#include "combat/Enemy.h"
#include "combat/EnemyAttackController.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/Damageable.h"

void ExplosiveAttackBehaviour::OnCreate() {
    EnemyAttackBehaviour::OnCreate();
    _damageable.Reset(GetComponentInParent<Damageable>(true));
    // A transmitter assigned beforehand wins; the search under the enemy is the fallback. It has
    // to be settled here because OnEnable subscribes to it.
    if (!animatorEventTransmitter)
        if (Enemy* enemy = BelongsTo())
            animatorEventTransmitter.Reset(enemy->GetComponentInChildren<AnimatorEventTransmitter>(true));
}

void ExplosiveAttackBehaviour::OnEnable() {
    if (AnimatorEventTransmitter* transmitter = animatorEventTransmitter.Get())
        transmitter->AnimationEventStringTriggered.Subscribe(*this, [this](const std::string& id) { OnAnimationEvent(id); });
    if (Enemy* enemy = BelongsTo()) enemy->OnDeathCompleted.Subscribe(*this, [this](Enemy*) { Explode(); });
}

void ExplosiveAttackBehaviour::OnDisable() {
    if (AnimatorEventTransmitter* transmitter = animatorEventTransmitter.Get())
        transmitter->AnimationEventStringTriggered.UnsubscribeOwner(this);
    if (Enemy* enemy = BelongsTo()) enemy->OnDeathCompleted.UnsubscribeOwner(this);
}

void ExplosiveAttackBehaviour::PerformAttack() {
    if (!BeginPerform()) return;
    if (AnimatorEventTransmitter* transmitter = animatorEventTransmitter.Get())
        if (engine::Animator* animator = transmitter->GetAnimator()) animator->SetTrigger(attackAnimParameter);
}

void ExplosiveAttackBehaviour::Update() {
    if (_isPerforming) RotateTowardsTarget();
}

void ExplosiveAttackBehaviour::OnAnimationEvent(const std::string& id) {
    // Animation events with other ids, and an "Attack" event that arrives while no attack is being
    // performed, must not kill the creature.
    if (!_isPerforming || id != "Attack") return;
    // Enemy, controller and target may each be missing. The damage is then dealt without a source
    // instead of being dropped.
    Enemy* enemy = BelongsTo();
    EnemyAttackController* controller = enemy != nullptr ? enemy->AttackController() : nullptr;
    engine::Component* target = controller != nullptr ? controller->AttackTarget() : nullptr;
    // Credited to the targeted hero, who gets the kill and its rewards.
    if (Damageable* health = _damageable.Get())
        health->ReceiveDamage(SelfDamage, target != nullptr ? &target->GetGameObject() : nullptr, engine::Vector3::Zero(),
                              engine::Vector3::Zero());
    // Reached even when no Damageable was found, so the attack is still reported as finished.
    ReportCompletion();
}

void ExplosiveAttackBehaviour::Explode() {
    // The sphere is centred on this component's object. The buffer limits a blast to 7 colliders,
    // and the hit behaviours run once for each collider returned, not once for each object.
    const int count = engine::Physics::OverlapSphereNonAlloc(GetTransform().Position(), attackRange, _hitBuffer.data(),
                                                             HitBufferSize, DamageLayerMask);
    for (int i = 0; i < count; ++i)
        if (engine::Collider* collider = _hitBuffer[static_cast<size_t>(i)]) ExecuteAttackHitBehaviours(collider->GetGameObject());
}
