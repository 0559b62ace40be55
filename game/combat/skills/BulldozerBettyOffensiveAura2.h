#pragma once
// A party-wide Damage bonus of the skill's value while its hero is in the party.
#include "combat/skills/PartyBonusSkill.h"

class BulldozerBettyOffensiveAura2 : public PartyBonusSkill {
public:
    STRANDED_SKILL_TYPE(BulldozerBettyOffensiveAura2)

protected:
    std::vector<Bonus> Bonuses() const override {
        return {Bonus{Kelvo::StatsController::StatSource(static_cast<const void*>(this)),
                      Kelvo::StatsController::StatType::Damage, currentValue}};
    }
};
