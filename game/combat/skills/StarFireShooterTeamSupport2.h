#pragma once
// The team support: two party-wide bonuses, Damage (damageBaseVal, then damageUpgradeVal) and MaxHealth (the
// skill's value), each under its own source key.
#include "combat/skills/PartyBonusSkill.h"

class StarFireShooterTeamSupport2 : public PartyBonusSkill {
public:
    STRANDED_SKILL_TYPE(StarFireShooterTeamSupport2)

    float damageBaseVal = 0.1f;
    float damageUpgradeVal = 0.2f;

protected:
    std::vector<Bonus> Bonuses() const override {
        using namespace Kelvo::StatsController;
        return {Bonus{StatSource(SourceKey("damage")), StatType::Damage, skillLevel >= 2 ? damageUpgradeVal : damageBaseVal},
                Bonus{StatSource(SourceKey("health")), StatType::MaxHealth, currentValue}};
    }
};
