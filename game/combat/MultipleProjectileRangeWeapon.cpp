#include "combat/MultipleProjectileRangeWeapon.h"

#include "combat/RangeWeaponAnimationController.h"
#include "combat/WeaponStateController.h"
#include "combat/WeaponTargetChecker.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

void MultipleProjectileRangeWeapon::OnCreate() {
    ProjectileWeapon::OnCreate();
    _bulletCount = projectilesPerBurst;
}

void MultipleProjectileRangeWeapon::OnDisable() {
    ProjectileWeapon::OnDisable();
    // Routines stop with the object; a burst cut off so starts afresh next time.
    _isBursting = false;
}

void MultipleProjectileRangeWeapon::Update() {
    if (!IsUpdating()) return;
    ::WeaponStateController* state = WeaponStateController();
    WeaponTargetChecker* sensor = TargetChecker();
    if (state == nullptr || sensor == nullptr) return;
    const bool hasTarget = sensor->HitCount() > 0;
    if (_waitingForBurst) {
        // Resting after a burst: neither firing nor leaving combat.
        if (!burstPeriod.Tick(engine::Time::DeltaTime())) {
            if (hasTarget)
                if (RangeWeaponAnimationController* animation = AnimationController()) animation->OnStartFirePose();
            return;
        }
        _waitingForBurst = false;
    }
    // The burst is the attack: no new attack animation starts while it runs (its AttackStarted would come after
    // the burst and start the next one without the rest).
    if (_isBursting && state->IsInCombat() && hasTarget) return;
    CadenceStep(hasTarget);
}

void MultipleProjectileRangeWeapon::StopBurst() {
    if (_burstRoutine.IsRunning()) StopRoutine(_burstRoutine);
}

void MultipleProjectileRangeWeapon::StartCombat() {
    StopBurst();
    firePeriod.ResetTimer();
    burstPeriod.ResetTimer();
    EnterCombatPose();
}

void MultipleProjectileRangeWeapon::StopCombat() {
    _isBursting = false;
    StopBurst();
    ProjectileWeapon::StopCombat();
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
    const size_t points = projectileSpawnPoints.size();
    for (int j = 0; j < shots; ++j) {
        const size_t index = points > 0 ? static_cast<size_t>(j) % points : 0;
        if (index < muzzleVfxs.size())
            if (engine::ParticleSystem* muzzle = muzzleVfxs[index].Get()) muzzle->Play();
        engine::GameObject* spawn = points > 0 ? projectileSpawnPoints[index].Get() : nullptr;
        engine::Vector3 position = spawn != nullptr ? spawn->GetTransform().Position() : GetTransform().Position();
        Fire(position, engine::Quaternion::Identity(), true);
        Recoil();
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
