#pragma once
// Samu Rye's spear fan; the upgrade adds spears (once, however often it is applied).
#include "combat/skills/MultipleProjectileSkill.h"

class SamuRyeMultipleAttack2 : public MultipleProjectileSkill {
public:
    STRANDED_SKILL_TYPE(SamuRyeMultipleAttack2)

    int projectileIncreaseCount = 2;

    void Upgrade() override {
        const bool first = skillLevel < 2;
        MultipleProjectileSkill::Upgrade();
        if (first) projectileCount += projectileIncreaseCount;
    }
};
