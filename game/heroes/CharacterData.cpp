/*
 * Computes a hero's level-up cost, stats and combat points from its saved level and cards. Attack
 * and health share ValueForLevel, which stacks level and training bonuses on a copy of the
 * template stat; CombatPoints then merges the two into one number. Nothing is cached, so a changed
 * level or training bonus shows up on the next call. IncreaseLevel is the one method here that
 * changes the saved data.
 */
#include "heroes/CharacterData.h"

#include <cstdint>
#include <limits>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "heroes/CharactersManager.h"
#include "heroes/CharactersStatsManager.h"

using Kelvo::StatsController::Stat;
using Kelvo::StatsController::StatModifier;
using Kelvo::StatsController::StatModifierType;
using Kelvo::StatsController::StatType;

int CharacterData::GetRequiredCurrencyToLevelUp() const {
    // Integer division groups levels in fives: level 7 gives 7 / 5 * 5 + 5 = 10. The 64-bit type
    // keeps the final + 5 from overflowing for a huge saved level, and the result is then capped
    // at the int maximum.
    int64_t cost = static_cast<int64_t>(savedData.ownedLevel) / 5 * 5 + 5;
    return cost > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(cost);
}

bool CharacterData::HasEnoughCurrencyToUpgrade() const {
    return savedData.ownedCharacterCurrency >= GetRequiredCurrencyToLevelUp();
}

float CharacterData::GetLevelUpProgress() const {
    int cost = GetRequiredCurrencyToLevelUp();
    // Guards the division: a negative saved level can bring the cost to 0 or below, as -5 does.
    if (cost <= 0) return 1.0f;
    return engine::Mathf::Clamp01(static_cast<float>(savedData.ownedCharacterCurrency) / static_cast<float>(cost));
}

std::string CharacterData::GetCharacterCurrencyText() const {
    return GetCharacterCurrencyText(savedData.ownedCharacterCurrency);
}

std::string CharacterData::GetCharacterCurrencyText(int customCurrencyAmount) const {
    return std::to_string(customCurrencyAmount) + "/" + std::to_string(GetRequiredCurrencyToLevelUp());
}

void CharacterData::IncreaseLevel() {
    int cost = GetRequiredCurrencyToLevelUp();
    if (savedData.ownedCharacterCurrency < cost) {
        // Paying with cards the hero does not have would leave a negative count.
        engine::Log::Error("CharacterData: " + characterName + " has " + std::to_string(savedData.ownedCharacterCurrency) +
                           " of the " + std::to_string(cost) + " hero cards its next level costs; not levelled up");
        return;
    }
    // Checked after the cards, so a hero at the top level with too few cards logs the cost error
    // instead.
    if (savedData.ownedLevel >= MaxLevel) {
        engine::Log::Warning("CharacterData: " + characterName + " is at the highest level; not levelled up");
        return;
    }
    savedData.ownedLevel += 1;
    // Uses the cost read before the level rose; asking again here would charge the new level's
    // price, 10 instead of 5 when going from 4 to 5. The roster is told last, so it sees both new
    // values.
    savedData.ownedCharacterCurrency -= cost;
    if (CharactersManager* roster = CharactersManager::Instance()) roster->OnCharacterLevelUpgraded(*this);
}

const Stat* CharacterData::GetTemplateStat(StatType type) const {
    for (const Stat& stat : templateStats) {
        if (stat.StatType() == type) return &stat;
    }
    return nullptr;
}

int CharacterData::ValueForLevel(StatType type, int increment, int level) const {
    // A private copy, so the template's stat is never changed.
    const Stat* templateStat = GetTemplateStat(type);
    // A stat the template lacks starts from 0, so the hero still gets level and training bonuses.
    Stat stat = templateStat != nullptr ? *templateStat : Stat(type, 0.0f);
    // Level 1 is the base and adds nothing; an increment of 10 at level 4 adds 30.
    float levelBonus = static_cast<float>(increment) * (static_cast<float>(level) - 1.0f);
    stat.AddStatModifier(StatModifier(type, StatModifierType::Addition, levelBonus), false);
    if (CharactersStatsManager* training = CharactersStatsManager::Instance()) {
        // Any type other than Damage takes the health modifiers, so a further stat needs its own
        // case here.
        const std::vector<StatModifier>& global =
            type == StatType::Damage ? training->GlobalDamageModifiers() : training->GlobalHPModifiers();
        for (const StatModifier& m : global) stat.AddStatModifier(m, false);
    }
    // Has to follow the last modifier, so that the value read below includes them all.
    stat.ReCalculate();
    return engine::Mathf::SaturateToInt(stat.Value());
}

int CharacterData::GetAttackForLevel(int level) const { return ValueForLevel(StatType::Damage, dmgIncreaseOnLevelUp, level); }

int CharacterData::GetMaxHPForLevel(int level) const { return ValueForLevel(StatType::MaxHealth, hpIncreaseOnLevelUp, level); }

int CharacterData::CombatPoints(int maxHP, int attack) {
    // 100 health and 20 attack give 150 + 40 = 190; a fraction is dropped and a result too large
    // for int is capped.
    return engine::Mathf::SaturateToInt(static_cast<float>(maxHP) * 1.5f + static_cast<float>(attack) * 2.0f);
}

int CharacterData::GetCombatPoints() const {
    return CombatPoints(GetMaxHPForLevel(savedData.ownedLevel), GetAttackForLevel(savedData.ownedLevel));
}

int CharacterData::GetCombatPointsForNextLevel() const {
    // At MaxLevel the preview stays on that level, so it equals the current combat points.
    int next = savedData.ownedLevel < MaxLevel ? savedData.ownedLevel + 1 : MaxLevel;
    return CombatPoints(GetMaxHPForLevel(next), GetAttackForLevel(next));
}
