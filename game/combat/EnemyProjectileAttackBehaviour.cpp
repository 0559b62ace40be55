/*
 * Gives projectile attacks their references, their link to animation events and the means to
 * shoot. OnCreate looks up the animator controller and the event relay through the owning enemy,
 * and ListenToEventsForGood then passes the relay's text events to OnShotEvent. That subscription
 * needs the relay to be set beforehand and lasts until OnDestroy. Starting the animation and
 * launching the projectile are separate steps, so a derived attack decides when the shot leaves.
 */
#include "combat/EnemyProjectileAttackBehaviour.h"

#include "combat/AnimatorEventTransmitter.h"
#include "combat/Enemy.h"
#include "combat/EnemyAnimatorController.h"
#include "combat/EnemyAttackController.h"
#include "combat/Projectile.h"
#include "combat/ProjectileManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

void EnemyProjectileAttackBehaviour::OnCreate() {
    EnemyAttackBehaviour::OnCreate();
    // Only empty handles are looked up, so a reference assigned beforehand is kept.
    if (!enemyAnimatorController)
        if (Enemy* enemy = BelongsTo()) enemyAnimatorController.Reset(enemy->AnimatorController());
    if (!eventTransmitter)
        if (Enemy* enemy = BelongsTo()) eventTransmitter.Reset(enemy->GetComponentInChildren<AnimatorEventTransmitter>(true));
}

void EnemyProjectileAttackBehaviour::OnDestroy() {
    EnemyAttackBehaviour::OnDestroy();
    // "For good" ends with the behaviour: its pool may destroy the unit.
    if (AnimatorEventTransmitter* transmitter = eventTransmitter.Get())
        transmitter->AnimationEventStringTriggered.UnsubscribeOwner(this);
}

void EnemyProjectileAttackBehaviour::ListenToEventsForGood() {
    AnimatorEventTransmitter* transmitter = eventTransmitter.Get();
    if (transmitter == nullptr) return;
    // Dropped first so that a second call does not leave two subscriptions, which would report
    // each event twice.
    transmitter->AnimationEventStringTriggered.UnsubscribeOwner(this);
    transmitter->AnimationEventStringTriggered.Subscribe(*this, [this](const std::string& id) { OnShotEvent(id); });
}

void EnemyProjectileAttackBehaviour::FireTrigger() {
    if (EnemyAnimatorController* animator = enemyAnimatorController.Get()) animator->SetTrigger(attackAnimParameter);
}

void EnemyProjectileAttackBehaviour::FireProjectile(engine::Vector3 position, engine::Quaternion rotation) {
    ProjectileManager* manager = ProjectileManager::Instance();
    if (manager == nullptr) return;
    // No target point: the shot flies along its rotation.
    if (Projectile* projectile = manager->Spawn(projectileType, position, rotation))
        projectile->Shoot(ProjectileData(hitDamage, projectileSpeed, projectileTravelDistance, DamageLayerMask,
                                         CollideLayerMask, &GetGameObject()));
}

// Each link from the behaviour to the target may be missing. In that case the result is false and
// `out` keeps its old value, so callers must test the result before using it.
bool EnemyProjectileAttackBehaviour::TargetPosition(engine::Vector3& out) const {
    Enemy* enemy = BelongsTo();
    EnemyAttackController* controller = enemy != nullptr ? enemy->AttackController() : nullptr;
    engine::Component* target = controller != nullptr ? controller->AttackTarget() : nullptr;
    if (target == nullptr) return false;
    out = target->GetTransform().Position();
    return true;
}

void EnemyProjectileAttackBehaviour::Play(engine::ParticleSystem* effect) {
    if (effect != nullptr) effect->Play();
}

void EnemyProjectileAttackBehaviour::StopAndClear(engine::ParticleSystem* effect) {
    if (effect == nullptr) return;
    effect->Stop();
    effect->Clear();
}
