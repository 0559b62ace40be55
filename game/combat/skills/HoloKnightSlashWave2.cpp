/*
 * Shows the sword trail for the length of the skill and plays a charge effect until the wave is
 * fired.
 */
#include "combat/skills/HoloKnightSlashWave2.h"

#include "combat/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

void HoloKnightSlashWave2::SkillAnimStart() {
    if (engine::GameObject* trail = trailRenderer.Get()) trail->SetActive(true);
    ProjectileSkill::SkillAnimStart();
    if (engine::ParticleSystem* charge = skillCharge.Get()) charge->Play();
}

void HoloKnightSlashWave2::OnSkillUse() {
    // The charge is ended before the target check, so it disappears even when no wave follows.
    if (engine::ParticleSystem* charge = skillCharge.Get()) {
        charge->Stop(true);
        charge->Clear(true);
    }
    engine::Vector3 target;
    if (!TargetPosition(target)) return;
    Projectile* wave = FireStandard(SpawnPosition(), FacingHeroForward(), target);
    // FireStandard's result is checked for null, and below level 2 the wave keeps its own radius.
    if (wave != nullptr && skillLevel >= 2) wave->OverrideProjectileRadius(waveIncreaseValue);
}

void HoloKnightSlashWave2::SkillEnd() {
    ProjectileSkill::SkillEnd();
    if (engine::GameObject* trail = trailRenderer.Get()) trail->SetActive(false);
}
