#include "combat/RangeWeapon.h"

#include "combat/Projectile.h"
#include "combat/RangeWeaponAnimationController.h"
#include "combat/RangeWeaponShared.h"
#include "combat/WeaponController.h"
#include "combat/WeaponStateController.h"
#include "combat/WeaponTargetChecker.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "heroes/Character.h"
#include "heroes/CharacterAnimatorController.h"

void RangeWeapon::OnCreate() {
    Weapon::OnCreate();
    _animationController.Reset(GetComponent<RangeWeaponAnimationController>());
    if (RangeWeaponAnimationController* animation = _animationController.Get()) animation->SetAnimatorController(AnimatorController());
    // The sensor looks along a thin box from the hero to its attack range.
    Character* user = User();
    WeaponController* controller = user != nullptr ? user->GetComponent<WeaponController>() : nullptr;
    if (controller == nullptr) return;
    if (WeaponTargetChecker* sensor = TargetChecker()) {
        const float range = controller->AttackRange();
        sensor->checkBoxBounds = engine::Bounds({0.0f, 0.0f, range * 0.5f}, {0.3f, 0.3f, range});
        sensor->SetAttackRange(range);
    }
}

void RangeWeapon::OnEnable() {
    ShowVisual(true);
    RangeWeaponShared::SubscribeAttackStarted(*this, [this] { OnFire(); });
    StartRoutine(RangeWeaponShared::SubscribeDeathWhenReady(engine::Handle<Weapon>(this), [this] { StopCombat(); }));
}

void RangeWeapon::OnDisable() { RangeWeaponShared::Unsubscribe(*this); }

void RangeWeapon::ShowVisual(bool shown) {
    if (!doHideWhenNotUsed) return;
    if (engine::GameObject* object = visual.Get()) object->SetActive(shown);
}

void RangeWeapon::Update() {
    if (!_doUpdate) return;
    ::WeaponStateController* state = WeaponStateController();
    WeaponTargetChecker* sensor = TargetChecker();
    if (state == nullptr || sensor == nullptr) return;
    const bool hasTarget = sensor->HitCount() > 0;
    if (state->IsInCombat()) {
        if (!hasTarget) {
            StopCombat();
            return;
        }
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

void RangeWeapon::StartCombat() {
    if (::WeaponStateController* state = WeaponStateController()) state->EnterCombat();
    if (RangeWeaponAnimationController* animation = _animationController.Get()) {
        animation->OnStartFirePose();
        animation->AimWeaponPose();
    }
    // The first attack is ready a tenth of the interval after the target was seen.
    firePeriod.timer = 0.9f * firePeriod.frequency;
}

void RangeWeapon::StartFire() {
    RangeWeaponAnimationController* animation = _animationController.Get();
    if (animation != nullptr) animation->OnStartFirePose();
    ShowVisual(true);
    if (animation != nullptr) animation->StartFireAnim();
    _isNormalAttackReady = false;
}

void RangeWeapon::StopCombat() {
    exitCombat.Raise();
    if (::WeaponStateController* state = WeaponStateController()) state->ExitCombat();
    if (RangeWeaponAnimationController* animation = _animationController.Get()) animation->OnEndFirePosition();
    ShowVisual(true);
}

void RangeWeapon::OnFire() {
    ::WeaponStateController* state = WeaponStateController();
    if (state == nullptr || !state->IsInCombat()) return;
    if (engine::ParticleSystem* muzzle = muzzleVfx.Get()) muzzle->Play();
    Character* user = User();
    engine::GameObject* spawn = projectileSpawnPoint.Get();
    engine::Vector3 position = spawn != nullptr ? spawn->GetTransform().Position() : GetTransform().Position();
    engine::Vector3 forward = user != nullptr ? user->GetTransform().Forward() : GetTransform().Forward();
    WeaponController* controller = user != nullptr ? user->GetComponent<WeaponController>() : nullptr;
    const float range = controller != nullptr ? controller->AttackRange() : 0.0f;
    Projectile* projectile = RangeWeaponShared::Fire(*this, projectileType, position,
                                                     engine::Quaternion::LookRotation(forward), range, projectileSpeed, false);
    if (projectile != nullptr) projectileFire.Raise(projectile);
    RangeWeaponShared::Recoil(_recoilTween, model.Get(), knockbackEffectMultiplier);
    ShowVisual(false);
    state->NormalFireEnd();
}
