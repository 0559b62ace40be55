#include "combat/MultipleProjectileRangeWeapon.h"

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

void MultipleProjectileRangeWeapon::OnCreate() {
    Weapon::OnCreate();
    _animationController.Reset(GetComponent<RangeWeaponAnimationController>());
    if (RangeWeaponAnimationController* animation = _animationController.Get()) animation->SetAnimatorController(AnimatorController());
    _bulletCount = projectilesPerBurst;
}

void MultipleProjectileRangeWeapon::OnEnable() {
    ShowVisual(true);
    RangeWeaponShared::SubscribeAttackStarted(*this, [this] { OnFire(); });
    StartRoutine(RangeWeaponShared::SubscribeDeathWhenReady(engine::Handle<Weapon>(this), [this] { StopCombat(); }));
}

void MultipleProjectileRangeWeapon::OnDisable() {
    RangeWeaponShared::Unsubscribe(*this);
    // Routines stop with the object; a burst cut off so starts afresh next time.
    _isBursting = false;
}

void MultipleProjectileRangeWeapon::ShowVisual(bool shown) {
    if (!doHideWhenNotUsed) return;
    if (engine::GameObject* object = visual.Get()) object->SetActive(shown);
}

void MultipleProjectileRangeWeapon::KeepAttackPose() {
    if (RangeWeaponAnimationController* animation = _animationController.Get()) animation->OnStartFirePose();
}

void MultipleProjectileRangeWeapon::Update() {
    if (!_doUpdate) return;
    ::WeaponStateController* state = WeaponStateController();
    WeaponTargetChecker* sensor = TargetChecker();
    if (state == nullptr || sensor == nullptr) return;
    const bool hasTarget = sensor->HitCount() > 0;
    if (_waitingForBurst) {
        // Resting after a burst: neither firing nor leaving combat.
        if (!burstPeriod.Tick(engine::Time::DeltaTime())) {
            if (hasTarget) KeepAttackPose();
            return;
        }
        _waitingForBurst = false;
    }
    if (state->IsInCombat()) {
        if (!hasTarget) {
            StopCombat();
            return;
        }
        // The burst is the attack: no new attack animation starts while it runs (its AttackStarted would come
        // after the burst and start the next one without the rest).
        if (_isBursting) return;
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

void MultipleProjectileRangeWeapon::StopBurst() {
    if (_burstRoutine.IsRunning()) StopRoutine(_burstRoutine);
}

void MultipleProjectileRangeWeapon::StartCombat() {
    StopBurst();
    firePeriod.ResetTimer();
    burstPeriod.ResetTimer();
    if (::WeaponStateController* state = WeaponStateController()) state->EnterCombat();
    if (RangeWeaponAnimationController* animation = _animationController.Get()) {
        animation->OnStartFirePose();
        animation->AimWeaponPose();
    }
}

void MultipleProjectileRangeWeapon::StartFire() {
    RangeWeaponAnimationController* animation = _animationController.Get();
    if (animation != nullptr) animation->OnStartFirePose();
    ShowVisual(true);
    if (animation != nullptr) animation->StartFireAnim();
    _isNormalAttackReady = false;
}

void MultipleProjectileRangeWeapon::StopCombat() {
    _isBursting = false;
    StopBurst();
    exitCombat.Raise();
    if (::WeaponStateController* state = WeaponStateController()) state->ExitCombat();
    if (RangeWeaponAnimationController* animation = _animationController.Get()) animation->OnEndFirePosition();
    ShowVisual(true);
}

void MultipleProjectileRangeWeapon::OnFire() {
    ::WeaponStateController* state = WeaponStateController();
    if (state == nullptr || !state->IsInCombat() || _isBursting || _waitingForBurst) return;
    StopBurst();
    _burstRoutine = StartRoutine(Burst(_bulletCount));
}

engine::Routine MultipleProjectileRangeWeapon::Burst(int shots) {
    co_await engine::WaitForSeconds(BurstStartDelay);
    _isBursting = true;
    Character* user = User();
    WeaponController* controller = user != nullptr ? user->GetComponent<WeaponController>() : nullptr;
    const float range = controller != nullptr ? controller->AttackRange() : 0.0f;
    const size_t points = projectileSpawnPoints.size();
    for (int j = 0; j < shots; ++j) {
        const size_t index = points > 0 ? static_cast<size_t>(j) % points : 0;
        if (index < muzzleVfxs.size())
            if (engine::ParticleSystem* muzzle = muzzleVfxs[index].Get()) muzzle->Play();
        engine::GameObject* spawn = points > 0 ? projectileSpawnPoints[index].Get() : nullptr;
        engine::Vector3 position = spawn != nullptr ? spawn->GetTransform().Position() : GetTransform().Position();
        RangeWeaponShared::Fire(*this, projectileType, position, engine::Quaternion::Identity(), range, projectileSpeed,
                                true);
        RangeWeaponShared::Recoil(_recoilTween, model.Get(), knockbackEffectMultiplier);
        // Counted as it leaves, so a burst cut short during the pause keeps exactly the shots not fired.
        --_bulletCount;
        if (j + 1 < shots) co_await engine::WaitForSeconds(delayBetweenProjectiles);
    }
    ShowVisual(false);
    if (::WeaponStateController* state = WeaponStateController()) state->NormalFireEnd();
    _isBursting = false;
    _waitingForBurst = true;
    _bulletCount = projectilesPerBurst;
}
