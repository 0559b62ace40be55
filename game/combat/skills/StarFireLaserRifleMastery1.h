#pragma once
// Starfire Shooter's rifle mastery: one shot with a muzzle flash; the upgrade raises its damage.
#include "combat/skills/ProjectileSkill.h"
#include "engine/particles/ParticleSystem.h"

class StarFireLaserRifleMastery1 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(StarFireLaserRifleMastery1)

    engine::Handle<engine::ParticleSystem> muzzle;
    float upgradeDamageIncreaseRatio = 1.5f;

    void Upgrade() override {
        ProjectileSkill::Upgrade();
        SetDamageIncreaseRatio(upgradeDamageIncreaseRatio);
    }
    void OnSkillUse() override {
        ProjectileSkill::OnSkillUse();
        if (engine::ParticleSystem* flash = muzzle.Get()) flash->Play();
    }
};
