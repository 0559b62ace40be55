#pragma once
// Account-wide stat training. Only the two training-modifier lists that the hero definitions fold into
// their figures and the two training levels the roster's save record carries are declared here; the
// training work completes this manager.
#include <vector>

#include "foundation/Singleton.h"
#include "foundation/StatModifier.h"
#include "heroes/LevelRewardData.h"

class CharactersStatsManager : public Singleton<CharactersStatsManager> {
public:
    const std::vector<Kelvo::StatsController::StatModifier>& GlobalHPModifiers() const { return globalHPModifiers; }
    const std::vector<Kelvo::StatsController::StatModifier>& GlobalDamageModifiers() const { return globalDamageModifiers; }

    /// The training modifiers of MaxHealth and of Damage.
    std::vector<Kelvo::StatsController::StatModifier> globalHPModifiers;
    std::vector<Kelvo::StatsController::StatModifier> globalDamageModifiers;

    /// The level reward table shared by every hero, in ascending unlock level.
    std::vector<LevelRewardData> levelRewardsData;

    int statUpgradedLevel = 0;  ///< stat cards bought (saved as unlockedStatUpgrades)
    int mainUpgradedLevel = 0;  ///< main cards bought (saved as unlockedMainUpgrades)
};
