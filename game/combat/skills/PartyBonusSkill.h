#pragma once
// A passive skill whose value is a party-wide modifier kept by the roster (one per source: every party hero
// carries it, and heroes that join later get it too). Unlocking and upgrading add or change it in place, so a
// second call never stacks a second modifier; switching the skill off (its hero leaves) removes it, and
// switching it on again puts it back.
#include <string>
#include <vector>

#include "combat/skills/PassiveSkill.h"
#include "foundation/StatModifierType.h"
#include "foundation/StatSource.h"
#include "foundation/StatType.h"

class PartyBonusSkill : public PassiveSkill {
public:
    void Unlocked() override;
    void Upgrade() override;

protected:
    struct Bonus {
        Kelvo::StatsController::StatSource source;
        Kelvo::StatsController::StatType stat;
        float value;
    };
    /// The bonuses at the current level (one for most, two for the team support).
    virtual std::vector<Bonus> Bonuses() const = 0;
    /// A source key of its own text: the class and display name with `suffix`, so that two skills never share
    /// a key even when their display names are equal or empty.
    std::string SourceKey(const char* suffix) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    void Remove();

    bool _applied = false;
};
