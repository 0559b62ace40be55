#pragma once
// A party-wide MaxHealth bonus of the skill's value while its hero is in the party.
#include "combat/skills/PartyBonusSkill.h"

class LogerLukeMentalHealth2 : public PartyBonusSkill {
public:
    STRANDED_SKILL_TYPE(LogerLukeMentalHealth2)

protected:
    std::vector<Bonus> Bonuses() const override {
        return {Bonus{Kelvo::StatsController::StatSource(static_cast<const void*>(this)),
                      Kelvo::StatsController::StatType::MaxHealth, currentValue}};
    }
};
