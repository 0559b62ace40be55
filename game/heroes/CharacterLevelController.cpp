/*
 * Brings a hero unit's stats and skills up to its owned level, and can be called again after each
 * level gain. The flat per-level increments are replaced on every call, while rows of the reward
 * table are applied once, with unlockedCount remembering the next row. Skills receive the level
 * last, after the unlocks.
 */
#include "heroes/CharacterLevelController.h"

#include "foundation/StatModifier.h"
#include "heroes/Character.h"
#include "heroes/CharacterData.h"
#include "heroes/CharacterStatsController.h"
#include "heroes/CharactersManager.h"
#include "heroes/CharactersStatsManager.h"
#include "heroes/ICharacterSkills.h"

using namespace Kelvo::StatsController;

const std::vector<LevelRewardData>& CharacterLevelController::Table() {
    // A static empty table gives the returned reference something lasting to point to when there
    // is no training manager.
    static const std::vector<LevelRewardData> none;
    CharactersStatsManager* training = CharactersStatsManager::Instance();
    return training != nullptr ? training->levelRewardsData : none;
}

void CharacterLevelController::ManageLevelRewardUpgrades() {
    Character* hero = character.Get();
    if (hero == nullptr) hero = GetComponent<Character>();
    if (hero == nullptr) return;
    CharactersManager* roster = CharactersManager::Instance();
    const CharacterData* data = roster != nullptr ? roster->GetCharacterDataFromType(hero->CharacterType) : nullptr;
    const int level = data != nullptr ? data->savedData.ownedLevel : 1;
    ICharacterSkills* skills = hero->Skills();
    // The initial -1 marks a unit that has had no rewards yet, so the first skill is unlocked on
    // the first call only.
    if (unlockedCount < 0) {
        unlockedCount = 0;
        if (skills != nullptr) skills->UnlockFirstSkill();
    }
    if (CharacterStatsController* stats = hero->StatsController(); stats != nullptr && data != nullptr) {
        const StatSource source(LevelSource());
        // Removing the previous increments first keeps repeated calls from stacking. At level 4
        // with an increment of 10 the bonus is 10 x 3 = 30, not the sum of earlier bonuses; at
        // level 1 it is 0.
        stats->RemoveStatModifiersBySource(source);
        const float steps = static_cast<float>(level - 1);
        stats->ChangeStatModifier(StatModifier(StatType::MaxHealth, StatModifierType::Addition,
                                               static_cast<float>(data->hpIncreaseOnLevelUp) * steps, source));
        stats->ChangeStatModifier(StatModifier(StatType::Damage, StatModifierType::Addition,
                                               static_cast<float>(data->dmgIncreaseOnLevelUp) * steps, source));
    }
    const std::vector<LevelRewardData>& table = Table();
    // Looks at one row per i, so the rows need strictly rising unlock levels for one call to reach
    // them all. With rows at 2, 3 and 5 and a hero at level 3, i = 2 and i = 3 apply the first
    // two; unlockedCount stays at 2 until level 5 applies the third.
    for (int i = 0; i <= level; ++i) {
        if (unlockedCount >= static_cast<int>(table.size())) break;
        const LevelRewardData& row = table[static_cast<size_t>(unlockedCount)];
        if (row.unlockLevel != i) continue;
        ++unlockedCount;
        CharacterStatsController* stats = hero->StatsController();
        switch (row.type) {
        // Percentage rewards carry this component as their source, not the level source, so the
        // removal above is not aimed at them and they last across calls.
        case LevelRewardType::HpIncrease:
            if (stats != nullptr)
                stats->AddStatModifier(StatModifier(StatType::MaxHealth, StatModifierType::PercentageAdd, row.value,
                                                    StatSource(static_cast<const void*>(this))));
            break;
        case LevelRewardType::DamageIncrease:
            if (stats != nullptr)
                stats->AddStatModifier(StatModifier(StatType::Damage, StatModifierType::PercentageAdd, row.value,
                                                    StatSource(static_cast<const void*>(this))));
            break;
        case LevelRewardType::UnlockSecondSkill:
            if (skills != nullptr) skills->UnlockSecondSkill();
            break;
        case LevelRewardType::FirstSkillLevelUp:
            if (skills != nullptr) skills->SkillLevelUp(0);
            break;
        case LevelRewardType::SecondSkillLevelUp:
            if (skills != nullptr) skills->SkillLevelUp(1);
            break;
        }
    }
    if (skills != nullptr) skills->SetLevel(level);
}
