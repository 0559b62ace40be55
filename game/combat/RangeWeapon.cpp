/*
 * Fires one projectile per attack animation while the target sensor reports a hit. Update passes
 * the sensor's result to CadenceStep, and OnFire launches the shot when the hero's animation calls
 * for it.
 */
#include "combat/RangeWeapon.h"

#include "combat/WeaponController.h"
#include "combat/WeaponStateController.h"
#include "combat/WeaponTargetChecker.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "heroes/Character.h"

void RangeWeapon::OnCreate() {
    ProjectileWeapon::OnCreate();
    // The sensor looks along a thin box from the hero to its attack reach.
    WeaponTargetChecker* sensor = TargetChecker();
    Character* user = User();
    if (sensor == nullptr || user == nullptr || user->GetComponent<WeaponController>() == nullptr) return;
    const float range = AttackRange();
    // For a range of 6 the box is centred 3 ahead and is 6 long, so it reaches from 0 to 6.
    sensor->checkBoxBounds = engine::Bounds({0.0f, 0.0f, range * 0.5f}, {0.3f, 0.3f, range});
    sensor->SetAttackRange(range);
}

void RangeWeapon::Update() {
    if (!IsUpdating()) return;
    if (WeaponTargetChecker* sensor = TargetChecker()) CadenceStep(sensor->HitCount() > 0);
}

void RangeWeapon::StartCombat() {
    EnterCombatPose();
    // The frequency field holds a period: at 1.0 the timer starts at 0.9, leaving 0.1 to wait.
    firePeriod.timer = 0.9f * firePeriod.frequency;
}

void RangeWeapon::OnFire() {
    ::WeaponStateController* state = WeaponStateController();
    // An animation event that arrives after combat has ended fires nothing.
    if (state == nullptr || !state->IsInCombat()) return;
    if (engine::ParticleSystem* muzzle = muzzleVfx.Get()) muzzle->Play();
    engine::GameObject* spawn = projectileSpawnPoint.Get();
    engine::Vector3 position = spawn != nullptr ? spawn->GetTransform().Position() : GetTransform().Position();
    Character* user = User();
    engine::Vector3 forward = user != nullptr ? user->GetTransform().Forward() : GetTransform().Forward();
    if (Projectile* projectile = Fire(position, engine::Quaternion::LookRotation(forward), false))
        projectileFire.Raise(projectile);
    Recoil();
    ShowVisual(false);
    // Reached even when no projectile could be made, so the state machine is still told that the
    // attack is over.
    state->NormalFireEnd();
}
