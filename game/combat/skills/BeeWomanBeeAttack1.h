#pragma once
// Bee Woman's bee attack: one projectile at the target; the upgrade raises its damage.
#include "combat/skills/ProjectileSkill.h"

class BeeWomanBeeAttack1 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(BeeWomanBeeAttack1)

    float upgradeDamageIncrease = 1.5f;

    void Upgrade() override {
        ProjectileSkill::Upgrade();
        SetDamageIncreaseRatio(upgradeDamageIncrease);
    }
};
