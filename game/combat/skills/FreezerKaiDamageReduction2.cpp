/*
 * Writes the skill's value into the hero's stat after each level change. It sets the base value
 * rather than adding to it, so repeating a call does not stack the reduction.
 */
#include "combat/skills/FreezerKaiDamageReduction2.h"

#include <algorithm>

#include "heroes/CharacterStatsController.h"

using namespace Kelvo::StatsController;

void FreezerKaiDamageReduction2::Unlocked() {
    PassiveSkill::Unlocked();
    Apply();
}

void FreezerKaiDamageReduction2::Upgrade() {
    PassiveSkill::Upgrade();
    Apply();
}

void FreezerKaiDamageReduction2::Apply() {
    CharacterStatsController* stats = characterStatsController.Get();
    if (stats == nullptr) return;
    Stat* reduction = stats->GetStatByType(StatType::DamageReduction);
    if (reduction == nullptr) {
        // A hero without this stat gets one at 0, then it is looked up again to obtain the stored
        // entry.
        stats->stats.emplace_back(StatType::DamageReduction, 0.0f);
        reduction = stats->GetStatByType(StatType::DamageReduction);
    }
    // A value of 1.2 becomes 0.9, so a tenth of each hit still lands.
    if (reduction != nullptr) reduction->SetBaseValue(std::clamp(currentValue, 0.0f, MaxReduction));
}
