#pragma once
#include <string>
#include <vector>

#include "foundation/Stat.h"
#include "heroes/CharacterRarity.h"
#include "heroes/CharacterSavedData.h"
#include "heroes/ECharacterType.h"

/// The definition of one hero (content: content/heroes.json) with its saved progress. Attack, maximum
/// health and combat points come from the unit template's base stats, the per-level increments and the
/// account-wide training bonuses; the party-wide skill effects and level rewards of a spawned hero do
/// not enter them.
class CharacterData {
public:
    /// The highest hero level: far past what cards can buy, low enough that stats and combat points stay exact.
    static constexpr int MaxLevel = 10000;

    std::string characterName;
    /// Name of the hero's unit template.
    std::string prefab;
    /// Name of the hero's display model for menus.
    std::string selectionMenuPrefab;
    CharacterRarity rarity = CharacterRarity::Common;
    /// Portrait sprite id in the UI atlas.
    std::string characterPic;
    /// Replaced by the loaded record at start.
    CharacterSavedData savedData;
    int hpIncreaseOnLevelUp = 10;  ///< maximum health per level above 1 [Limit: >= 0]
    int dmgIncreaseOnLevelUp = 5;  ///< attack per level above 1 [Limit: >= 0]

    /// The hero type and the base stats of the unit template (which is built from them).
    ECharacterType characterType = ECharacterType::None;
    std::vector<Kelvo::StatsController::Stat> templateStats;

    ECharacterType CharacterType() const { return characterType; }
    /// Recruited, or holding hero cards.
    bool IsOwned() const { return savedData.ownedLevel > 0 || savedData.ownedCharacterCurrency > 0; }

    /// Hero cards for the next level: 5 for levels 0-4, 10 for 5-9, 15 for 10-14, ...
    int GetRequiredCurrencyToLevelUp() const;
    bool HasEnoughCurrencyToUpgrade() const;
    /// Cards over cost, 0..1.
    float GetLevelUpProgress() const;
    /// "{cards}/{cost}".
    std::string GetCharacterCurrencyText() const;
    /// "{customCurrencyAmount}/{cost}": what the player would hold after accepting a card.
    std::string GetCharacterCurrencyText(int customCurrencyAmount) const;
    /// One level up, paid with the cost of the old level, then the roster is told. Refused (with a
    /// log line) when the cards do not cover the cost.
    void IncreaseLevel();

    int GetAttackForLevel(int level) const;
    int GetMaxHPForLevel(int level) const;
    int GetAttackPoints() const { return GetAttackForLevel(savedData.ownedLevel); }
    int GetMaxHP() const { return GetMaxHPForLevel(savedData.ownedLevel); }
    /// int(MaxHP x 1.5 + Attack x 2) at the current level.
    int GetCombatPoints() const;
    /// The same at the next level (the level-up menu's preview).
    int GetCombatPointsForNextLevel() const;

    /// The template's base stat of that type, or null.
    const Kelvo::StatsController::Stat* GetTemplateStat(Kelvo::StatsController::StatType type) const;

private:
    int ValueForLevel(Kelvo::StatsController::StatType type, int increment, int level) const;
    static int CombatPoints(int maxHP, int attack);
};
