/*
 * Builds heroes in memory and checks the numbers derived from their stats, level and cards:
 * upgrade cost, attack, health, combat points and sort order. The first tests work on a bare
 * CharacterData. Those on the HeroRosterTest fixture first create a manager component in a
 * runtime, because CharacterData and the comparer find the managers themselves and are never
 * handed one. A manager therefore has to exist, and be filled, before the call that depends on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "heroes/CharacterCPComparer.h"
#include "heroes/CharacterData.h"
#include "heroes/CharacterRarities.h"
#include "heroes/CharactersManager.h"
#include "heroes/CharactersStatsManager.h"

using Kelvo::StatsController::Stat;
using Kelvo::StatsController::StatModifierType;
using Kelvo::StatsController::StatType;

namespace {

// Only the two stats given here are set; the per-level increases keep CharacterData's defaults
// unless a test overwrites them.
CharacterData Hero(ECharacterType type, CharacterRarity rarity, float hp, float dmg, int level = 1, int cards = 0) {
    CharacterData data;
    data.characterType = type;
    data.rarity = rarity;
    data.templateStats = {Stat(StatType::MaxHealth, hp), Stat(StatType::Damage, dmg)};
    data.savedData = CharacterSavedData(level, cards);
    return data;
}

// Keeps the level seen at the moment of each upgrade call, which shows both how often the roster
// is told and whether the new level was already stored.
class RecordingRoster : public CharactersManager {
public:
    std::vector<int> upgradedLevels;
    void OnCharacterLevelUpgraded(CharacterData& data) override { upgradedLevels.push_back(data.savedData.ownedLevel); }
};

} // namespace

TEST(CharacterData, LevelCostGrowsEveryFiveLevels) {
    struct Row { int level; int cost; };
    // The cost is 5 x (level / 5 + 1) in whole numbers: level 4 gives 5 x 1, level 5 gives 5 x 2
    // and level 39 gives 5 x 8 = 40.
    for (Row r : {Row{0, 5}, Row{4, 5}, Row{5, 10}, Row{9, 10}, Row{10, 15}, Row{14, 15}, Row{39, 40}}) {
        CharacterData d = Hero(ECharacterType::Archer, CharacterRarity::Common, 100, 10, r.level);
        EXPECT_EQ(d.GetRequiredCurrencyToLevelUp(), r.cost) << r.level;
    }
}

TEST(CharacterData, CombatPointsOfTheLargestStatsAndLevelsSaturate) {
    // The content's largest stats and increments at the highest level, and beyond it.
    for (int level : {CharacterData::MaxLevel, std::numeric_limits<int>::max()}) {
        CharacterData d = Hero(ECharacterType::Archer, CharacterRarity::Legendary, 1e7f, 1e7f, level);
        d.hpIncreaseOnLevelUp = 1000000;
        d.dmgIncreaseOnLevelUp = 1000000;
        EXPECT_EQ(d.GetCombatPoints(), std::numeric_limits<int>::max()) << level;
        // At the largest int even the step to the next level would overflow, so the level has to
        // saturate as well as the points.
        EXPECT_EQ(d.GetCombatPointsForNextLevel(), std::numeric_limits<int>::max()) << level;
    }
    EXPECT_EQ(engine::Mathf::AddSaturated(std::numeric_limits<int>::max(), 7), std::numeric_limits<int>::max());
    EXPECT_EQ(engine::Mathf::AddSaturated(std::numeric_limits<int>::min(), -7), std::numeric_limits<int>::min());
    EXPECT_EQ(engine::Mathf::AddSaturated(40, 2), 42);
}

TEST(CharacterData, OwnershipProgressAndCurrencyText) {
    // Cards alone make a hero owned, even at level 0.
    EXPECT_TRUE(Hero(ECharacterType::Archer, CharacterRarity::Common, 1, 1, 0, 3).IsOwned());
    EXPECT_FALSE(Hero(ECharacterType::Archer, CharacterRarity::Common, 1, 1, 0, 0).IsOwned());
    CharacterData d = Hero(ECharacterType::Archer, CharacterRarity::Common, 1, 1, 5, 12);
    // Progress stops at 1 although 12 cards are held against a cost of 10, while the text shows
    // the real count.
    EXPECT_FLOAT_EQ(d.GetLevelUpProgress(), 1.0f);
    EXPECT_EQ(d.GetCharacterCurrencyText(), "12/10");
    EXPECT_EQ(d.GetCharacterCurrencyText(3), "3/10");
    d.savedData.ownedCharacterCurrency = 4;
    EXPECT_FLOAT_EQ(d.GetLevelUpProgress(), 0.4f);
}

TEST(CharacterData, AttackAndHealthPerLevelAndCombatPoints) {
    CharacterData d = Hero(ECharacterType::SamuRye, CharacterRarity::Rare, 100, 20);
    d.dmgIncreaseOnLevelUp = 5;
    d.hpIncreaseOnLevelUp = 10;
    struct Row { int level; int attack; int hp; };
    // Level 1 is the template itself, and each level adds one increase: level 6 gives 20 + 5 x 5 =
    // 45. Level 0 falls one increase below it, 20 - 5 = 15.
    for (Row r : {Row{1, 20, 100}, Row{6, 45, 150}, Row{0, 15, 90}}) {
        EXPECT_EQ(d.GetAttackForLevel(r.level), r.attack) << r.level;
        EXPECT_EQ(d.GetMaxHPForLevel(r.level), r.hp) << r.level;
    }
    EXPECT_EQ(d.GetCombatPoints(), 190);                      // int(100 x 1.5 + 20 x 2)
    EXPECT_EQ(d.GetCombatPointsForNextLevel(), 110 * 3 / 2 + 25 * 2);
    // The template's own stats are untouched by the computation.
    EXPECT_TRUE(d.GetTemplateStat(StatType::Damage)->Modifiers().empty());
}

class HeroRosterTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
};

TEST_F(HeroRosterTest, TrainingModifiersEnterAttackAndHealth) {
    auto& training = engine::GameObject::Create("Training").AddComponent<CharactersStatsManager>();
    training.globalDamageModifiers.push_back({StatType::Damage, StatModifierType::Addition, 4});
    training.globalHPModifiers.push_back({StatType::MaxHealth, StatModifierType::PercentageAdd, 0.1f});
    // The increases are not set here, so the sums below rest on the defaults of 5 damage and 10
    // health per level.
    CharacterData d = Hero(ECharacterType::SamuRye, CharacterRarity::Rare, 100, 20, 2);
    EXPECT_EQ(d.GetAttackForLevel(2), 29);  // 20 + 5 + 4
    // The percentage applies after the level increase; taken on the base alone it would give 100 x
    // 1.1 + 10 = 120.
    EXPECT_EQ(d.GetMaxHPForLevel(2), 121);  // (100 + 10) x 1.1
}

TEST_F(HeroRosterTest, LevelUpPaysTheOldLevelsCostAndTellsTheRoster) {
    auto& roster = engine::GameObject::Create("Roster").AddComponent<RecordingRoster>();
    CharacterData d = Hero(ECharacterType::Welder, CharacterRarity::Common, 80, 10, 4, 5);
    d.IncreaseLevel();
    // The cost is read before the level changes. Read afterwards it would be 10, and the 5 cards
    // would not cover it.
    EXPECT_EQ(d.savedData, CharacterSavedData(5, 0));
    EXPECT_EQ(d.GetRequiredCurrencyToLevelUp(), 10);
    EXPECT_EQ(roster.upgradedLevels, (std::vector<int>{5}));
    d.IncreaseLevel();  // no cards: refused, never a negative count
    EXPECT_EQ(d.savedData, CharacterSavedData(5, 0));
    EXPECT_EQ(roster.upgradedLevels.size(), 1u);
}

TEST_F(HeroRosterTest, RostersSortByRarityThenCombatPoints) {
    auto& roster = engine::GameObject::Create("Roster").AddComponent<CharactersManager>();
    // CP = 1.5 hp + 2 dmg at level 1: 300, 100 and 200.
    roster.characterDatas = {Hero(ECharacterType::Archer, CharacterRarity::Common, 200, 0),
                             Hero(ECharacterType::Wolver, CharacterRarity::Epic, 40, 20),
                             Hero(ECharacterType::HoloKnight, CharacterRarity::Epic, 100, 25),
                             Hero(ECharacterType::Scientist, CharacterRarity::Common, 200, 0)};
    EXPECT_EQ(roster.GetCharacterDataFromType(ECharacterType::Wolver)->GetCombatPoints(), 100);
    std::vector<ECharacterType> order{ECharacterType::Archer, ECharacterType::Wolver, ECharacterType::HoloKnight,
                                      ECharacterType::Welder, ECharacterType::Scientist};
    // Rarity is compared first, so both Epics precede the Commons even though the Commons have 300
    // points against 200 and 100.
    std::sort(order.begin(), order.end(), CharacterCPComparer());
    EXPECT_EQ(order[0], ECharacterType::HoloKnight);
    EXPECT_EQ(order[1], ECharacterType::Wolver);
    // The two Common 300s tie (no defined order); the hero without a definition comes last.
    EXPECT_TRUE(order[2] == ECharacterType::Archer || order[2] == ECharacterType::Scientist);
    EXPECT_EQ(order[4], ECharacterType::Welder);
    // A tie must compare as equal in both directions, because std::sort requires a strict weak
    // ordering.
    EXPECT_EQ(CharacterCPComparer().Compare(ECharacterType::Archer, ECharacterType::Scientist), 0);

    CharacterRarities rarities;
    rarities.characterRarityDatas[3].rarityName = "Legendary";
    EXPECT_EQ(rarities.GetRarityData(CharacterRarity::Legendary)->rarityName, "Legendary");
    // Legendary is index 3, so 4 is one past the last rarity and gives null instead of a read
    // outside the table.
    EXPECT_EQ(rarities.GetRarityData(static_cast<CharacterRarity>(4)), nullptr);
}
