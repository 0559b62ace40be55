/*
 * Alternates one skill use between two guns. Unlocked and Upgrade set how often the animation
 * repeats, OnSkillUse picks the gun from the parity of _shotCount, and ResetGuns puts counter,
 * model and ticker back when the skill ends or combat is left, so the next use begins with the
 * first gun.
 */
#include "combat/skills/GrannyBuckshotDoubleGun2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

void GrannyBuckshotDoubleGun2::OnCreate() {
    ProjectileSkill::OnCreate();
    if (engine::GameObject* gun = secondGunVisual.Get()) gun->SetActive(false);
}

void GrannyBuckshotDoubleGun2::Unlocked() {
    ProjectileSkill::Unlocked();
    SetAnimRepeatCount(skillLevel >= 2 ? upgradeShotCount : baseShotCount);
}

void GrannyBuckshotDoubleGun2::Upgrade() {
    ProjectileSkill::Upgrade();
    SetAnimRepeatCount(upgradeShotCount);
}

void GrannyBuckshotDoubleGun2::SkillAnimStart() {
    ProjectileSkill::SkillAnimStart();
    if (engine::GameObject* gun = secondGunVisual.Get()) gun->SetActive(true);
}

void GrannyBuckshotDoubleGun2::OnSkillUse() {
    engine::Vector3 target;
    // Without a target nothing fires and the counter stays put, so the same gun is still next.
    if (!TargetPosition(target)) return;
    const bool first = _shotCount % 2 == 0;
    const engine::Transform* second = secondGunProjectilePoint.Get();
    // Counts 0 and 2 use the first gun, 1 and 3 the second; without a second point, odd shots also
    // leave from SpawnPosition.
    engine::Vector3 from = first || second == nullptr ? SpawnPosition() : second->Position();
    if (engine::ParticleSystem* muzzle = (first ? muzzleFirst : muzzleSecond).Get()) muzzle->Play();
    FireStandard(from, FacingHeroForward(), target);
    ++_shotCount;
}

void GrannyBuckshotDoubleGun2::ResetGuns() {
    _shotCount = 0;
    if (engine::GameObject* gun = secondGunVisual.Get()) gun->SetActive(false);
    ticker.ResetTimer();
}

void GrannyBuckshotDoubleGun2::SkillEnd() {
    ProjectileSkill::SkillEnd();
    ResetGuns();
}

void GrannyBuckshotDoubleGun2::ExitCombat() {
    ProjectileSkill::ExitCombat();
    ResetGuns();
}
