#pragma once
// The welder's allies fever: a party-wide Damage bonus of the skill's value, under a source key of its own.
#include "combat/skills/PartyBonusSkill.h"

class WelderSamAlliesFever2 : public PartyBonusSkill {
public:
    STRANDED_SKILL_TYPE(WelderSamAlliesFever2)

protected:
    std::vector<Bonus> Bonuses() const override {
        return {Bonus{Kelvo::StatsController::StatSource(SourceKey("damage")), Kelvo::StatsController::StatType::Damage,
                      currentValue}};
    }
};
