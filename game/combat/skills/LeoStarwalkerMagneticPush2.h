#pragma once
// Leo Starwalker's magnetic push: one pushing wave past the target's right; the upgrade raises its damage.
#include "combat/skills/ProjectileSkill.h"

class LeoStarwalkerMagneticPush2 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(LeoStarwalkerMagneticPush2)

    float upgradeDamageIncreaseRatio = 1.5f;

    void Upgrade() override {
        ProjectileSkill::Upgrade();
        SetDamageIncreaseRatio(upgradeDamageIncreaseRatio);
    }
    void OnSkillUse() override {
        engine::Vector3 target;
        if (TargetPosition(target)) FireStandard(SpawnPosition(), engine::Quaternion::Identity(), target + HeroRight());
    }
};
