/*
 * Helpers for ranged weapons that receive the weapon as an argument instead of inheriting from a
 * common base. The two subscribing functions register their callbacks with the weapon as owner,
 * and Unsubscribe removes them by that same owner. Fire spawns a projectile, shoots it and aims it
 * through AimPoint, with the caller supplying the range for both travel and aim.
 */
#include "combat/RangeWeaponShared.h"

#include "combat/Projectile.h"
#include "combat/ProjectileManager.h"
#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "heroes/Character.h"
#include "heroes/CharacterAnimatorController.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterInteractable.h"
#include "heroes/CharacterInteractionController.h"

void RangeWeaponShared::SubscribeAttackStarted(Weapon& weapon, std::function<void()> onFire) {
    // Nothing is subscribed, and nothing reported, when the weapon has no animator yet, so call
    // this once it has one.
    if (CharacterAnimatorController* animator = weapon.AnimatorController())
        animator->AttackStarted.Subscribe(std::move(onFire), &weapon);
}

void RangeWeaponShared::Unsubscribe(Weapon& weapon) {
    if (CharacterAnimatorController* animator = weapon.AnimatorController()) animator->AttackStarted.UnsubscribeOwner(&weapon);
    if (Character* user = weapon.User())
        if (CharacterDamageable* health = user->Damageable()) health->OnDeath.UnsubscribeOwner(&weapon);
}

// The parameters are taken by value because the coroutine lives on after the call that started it.
engine::Routine RangeWeaponShared::SubscribeDeathWhenReady(engine::Handle<Weapon> weapon, std::function<void()> onDeath) {
    co_await engine::WaitUntil([weapon] {
        Weapon* w = weapon.Get();
        // A destroyed weapon ends the wait too; otherwise the routine would wait forever for a
        // user that cannot come.
        return w == nullptr || (w->User() != nullptr && w->User()->Damageable() != nullptr);
    });
    Weapon* w = weapon.Get();
    // Sorts out the destroyed weapon; past this point the wait's condition has established both
    // the user and its damageable.
    if (w == nullptr) co_return;
    // Removing the weapon's earlier subscription first keeps a repeated run from calling the death
    // callback twice.
    w->User()->Damageable()->OnDeath.UnsubscribeOwner(w);
    w->User()->Damageable()->OnDeath.Subscribe(std::move(onDeath), w);
}

void RangeWeaponShared::Recoil(engine::Tween& recoil, engine::GameObject* model, float multiplier) {
    // Done before the null check, so a running punch is ended even when there is no model to start
    // a new one on.
    if (recoil.IsActive()) recoil.Kill(true);
    if (model == nullptr) return;
    recoil = engine::Tweens::PunchPosition(model->GetTransform(), engine::Vector3::One() * multiplier, 0.2f, 2, 1.0f);
}

engine::Vector3 RangeWeaponShared::AimPoint(const Weapon& weapon, engine::Vector3 projectilePosition, float range,
                                            bool keepTargetHeight) {
    Character* user = weapon.User();
    if (user == nullptr) return projectilePosition;
    CharacterInteractionController* interaction = user->InteractionController();
    if (CharacterInteractable* target = interaction != nullptr ? interaction->CurrentInteractable() : nullptr) {
        engine::Vector3 point = target->GetTransform().Position();
        if (!keepTargetHeight) point.y = projectilePosition.y;
        return point;
    }
    const engine::Transform& hero = user->GetTransform();
    // Without a target the shot is aimed straight ahead of the hero, at the distance given by
    // range.
    return hero.Position() + hero.Forward() * range;
}

Projectile* RangeWeaponShared::Fire(const Weapon& weapon, ProjectileType type, engine::Vector3 position,
                                    engine::Quaternion rotation, float range, float speed, bool keepTargetHeight) {
    ProjectileManager* manager = ProjectileManager::Instance();
    Projectile* projectile = manager != nullptr ? manager->Spawn(type, position, rotation) : nullptr;
    if (projectile == nullptr) return nullptr;
    // A range of 4 gives a travel distance of 8, so a straight shot can fly on past a target at
    // the edge of the reach.
    projectile->Shoot(weapon, 2.0f * range, speed);
    // The projectile's class is not looked at here: a caller whose shot should come down at the
    // target's own height has to pass keepTargetHeight as true.
    projectile->SetProjectileTarget(AimPoint(weapon, position, range, keepTargetHeight));
    return projectile;
}
