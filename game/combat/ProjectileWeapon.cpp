/*
 * Runs the attack cycle shared by the ranged weapons and launches their projectiles. CadenceStep
 * enters or leaves combat depending on the target and, once the interval is over, calls StartFire,
 * which only starts the animation. The shot comes later, through the OnFire callback subscribed in
 * OnEnable. Fire then takes one projectile from the manager, shoots it and gives it the point
 * worked out by AimPoint.
 */
#include "combat/ProjectileWeapon.h"

#include "combat/CurvedProjectile.h"
#include "combat/FlameProjectile.h"
#include "combat/Projectile.h"
#include "combat/ProjectileManager.h"
#include "combat/RangeWeaponAnimationController.h"
#include "combat/WeaponController.h"
#include "combat/WeaponStateController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "heroes/Character.h"
#include "heroes/CharacterInteractable.h"
#include "heroes/CharacterInteractionController.h"

void ProjectileWeapon::OnCreate() {
    Weapon::OnCreate();
    _animationController.Reset(GetComponent<RangeWeaponAnimationController>());
    if (RangeWeaponAnimationController* animation = _animationController.Get()) animation->SetAnimatorController(AnimatorController());
}

void ProjectileWeapon::OnEnable() {
    ShowVisual(true);
    // The callbacks capture this weapon, so OnDisable has to drop them again.
    SubscribeUserEvents([this] { OnFire(); }, nullptr, [this] { StopCombat(); });
}

void ProjectileWeapon::OnDisable() { UnsubscribeUserEvents(); }

void ProjectileWeapon::ShowVisual(bool shown) {
    if (!doHideWhenNotUsed) return;
    if (engine::GameObject* object = visual.Get()) object->SetActive(shown);
}

void ProjectileWeapon::CadenceStep(bool hasTarget) {
    ::WeaponStateController* state = WeaponStateController();
    if (state == nullptr) return;
    if (state->IsInCombat()) {
        if (!hasTarget) {
            StopCombat();
            return;
        }
        // The flag remembers a finished interval. If TryStartNormalFire refuses, the next step
        // asks again at once instead of waiting out another interval, and the ticker stands still
        // meanwhile.
        if (!_isNormalAttackReady) {
            if (!firePeriod.Tick(engine::Time::DeltaTime())) return;
            _isNormalAttackReady = true;
        }
        if (state->TryStartNormalFire()) StartFire();
        return;
    }
    if (!hasTarget) return;
    StartCombat();
    if (startAttackWithoutDelay) StartFire();
}

void ProjectileWeapon::EnterCombatPose() {
    if (::WeaponStateController* state = WeaponStateController()) state->EnterCombat();
    if (RangeWeaponAnimationController* animation = _animationController.Get()) {
        animation->OnStartFirePose();
        animation->AimWeaponPose();
    }
}

void ProjectileWeapon::StartFire() {
    RangeWeaponAnimationController* animation = _animationController.Get();
    if (animation != nullptr) animation->OnStartFirePose();
    ShowVisual(true);
    if (animation != nullptr) animation->StartFireAnim();
    // Clearing the flag lets the ticker run again toward the next attack.
    _isNormalAttackReady = false;
}

void ProjectileWeapon::StopCombat() {
    // Listeners are called before this method asks the state machine to leave combat.
    exitCombat.Raise();
    if (::WeaponStateController* state = WeaponStateController()) state->ExitCombat();
    if (RangeWeaponAnimationController* animation = _animationController.Get()) animation->OnEndFirePosition();
    // The last shot may have hidden the loaded ammunition, so it is brought back for the idle
    // weapon.
    ShowVisual(true);
}

void ProjectileWeapon::Recoil() {
    // A punch still running is ended first, so two tweens never drive the model's position
    // together.
    if (_recoilTween.IsActive()) _recoilTween.Kill(true);
    if (engine::GameObject* recoiling = model.Get())
        _recoilTween = engine::Tweens::PunchPosition(recoiling->GetTransform(),
                                                     engine::Vector3::One() * knockbackEffectMultiplier, 0.2f, 2, 1.0f);
}

float ProjectileWeapon::AttackRange() const {
    // The lookup is repeated for as long as the handle is empty, so a call made before the user or
    // its controller exists does no lasting harm. Until then the reach is 0.
    if (_weaponController.Get() == nullptr)
        if (Character* user = User()) _weaponController.Reset(user->GetComponent<WeaponController>());
    WeaponController* controller = _weaponController.Get();
    return controller != nullptr ? controller->AttackRange() : 0.0f;
}

engine::Vector3 ProjectileWeapon::AimPoint(engine::Vector3 projectilePosition, bool keepTargetHeight) const {
    Character* user = User();
    if (user == nullptr) return projectilePosition;
    CharacterInteractionController* interaction = user->InteractionController();
    if (CharacterInteractable* target = interaction != nullptr ? interaction->CurrentInteractable() : nullptr) {
        engine::Vector3 point = target->GetTransform().Position();
        // Taking the projectile's height keeps the flight level: a shot leaving at height 1.2
        // toward a target standing at 0 aims at 1.2.
        if (!keepTargetHeight) point.y = projectilePosition.y;
        return point;
    }
    const engine::Transform& hero = user->GetTransform();
    // With no target the point lies one attack range ahead of the hero, measured from the hero and
    // not from the muzzle; keepTargetHeight plays no part here.
    return hero.Position() + hero.Forward() * AttackRange();
}

Projectile* ProjectileWeapon::Fire(engine::Vector3 position, engine::Quaternion rotation, bool keepTargetHeight) {
    ProjectileManager* manager = ProjectileManager::Instance();
    Projectile* projectile = manager != nullptr ? manager->Spawn(projectileType, position, rotation) : nullptr;
    // Null covers a missing manager, a type without a pool and an exhausted pool, so callers must
    // test for it.
    if (projectile == nullptr) return nullptr;
    projectile->Shoot(*this, 2.0f * AttackRange(), projectileSpeed);
    // Lobbed shots land on the target itself; straight ones fly level.
    const bool curved = dynamic_cast<CurvedProjectile*>(projectile) != nullptr;
    // A curved projectile gets the target's own height even when the caller passes false, as
    // RangeWeapon does.
    projectile->SetProjectileTarget(AimPoint(position, keepTargetHeight || curved));
    if (auto* flame = dynamic_cast<FlameProjectile*>(projectile)) flame->SetWeapon(*this);
    return projectile;
}
