// The player level: the experience table, what earning does, the top of the table and the level texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/NumberFormat.h"
#include "foundation/PlayerLevelContent.h"
#include "foundation/PlayerLevelManager.h"

namespace {

// Sets up a level manager with a linear curve from 100 to 10000 and records each level-up index it
// raises. The settings are assigned before Inititalize because the table is calculated from them.
class PlayerLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        level = &engine::GameObject::Create("PlayerLevelManager").AddComponent<PlayerLevelManager>();
        level->levelsRequiredEXPCurve = Curve::Linear();
        level->firstLevelRequiredEXP = 100.0f;
        level->lastLevelRequiredEXP = 10000.0f;
        level->OnLeveledUp.Subscribe([this](int index) { levelUps.push_back(index); });
        level->Inititalize(0);
    }

    engine::Runtime runtime;
    PlayerLevelManager* level = nullptr;
    std::vector<int> levelUps;
};

TEST_F(PlayerLevelTest, TheTableRunsFromTheFirstToTheLastTotalAndALevelStartsExactlyAtItsTotal) {
    EXPECT_EQ(level->calculatedRequiredValues.front(), 100);
    EXPECT_EQ(level->calculatedRequiredValues.back(), 10000);
    EXPECT_EQ(level->currentPlayerLevel, 0);
    EXPECT_FLOAT_EQ(level->CurrentFraction(), 0.0f);
    struct Case {
        int total;
        int index;
    };
    // The index is the number of totals reached: 99 is below the first total and gives 0, exactly
    // 100 gives 1, and 9999 is one short of the last step. Beyond 10000 the index stays at 60.
    for (Case c : {Case{99, 0}, Case{100, 1}, Case{9999, 59}, Case{10000, 60}, Case{2000000, 60}})
        EXPECT_EQ(level->GetLevelFromEXP(c.total), c.index) << c.total;
}

TEST_F(PlayerLevelTest, EarningSeveralLevelsAtOnceRaisesOneLevelUpWithTheFinalLevel) {
    level->EarnEXP(0, engine::Vector3());
    EXPECT_TRUE(levelUps.empty());
    // Index 2 is the third total in the table, so reaching it from zero gives index 3. One event
    // carries that final index, not one event for each level passed.
    level->EarnEXP(level->GetRequiredTotalEXPForLevel(2));  // three levels in one go
    EXPECT_EQ(levelUps, (std::vector<int>{3}));
    // The report counts levels from 1, so index 3 is shown as 4.
    EXPECT_EQ(level->Report()["level"], 4);
    level->RiseToLevel(2);  // already there: nothing
    EXPECT_EQ(levelUps.size(), 1u);
    EXPECT_EQ(level->CurrentTotalEXP(), level->GetRequiredTotalEXPForLevel(2));
    level->GainLevel();
    EXPECT_EQ(levelUps, (std::vector<int>{3, 4}));
}

TEST_F(PlayerLevelTest, AtTheTopOfTheTableTheBarIsFullAndNothingReadsPastTheEnd) {
    level->EarnEXP(10000);
    EXPECT_EQ(level->currentPlayerLevel, PlayerLevelManager::LEVEL_CAP);
    EXPECT_FLOAT_EQ(level->CurrentFraction(), 1.0f);
    // At the cap no next total exists, so the difference is 0 and the required total stays at the
    // last entry, 10000.
    EXPECT_EQ(level->GetRequiredEXPDifferenceForNextLevel(level->currentPlayerLevel), 0);
    EXPECT_EQ(level->GetRequiredTotalEXPForLevel(level->currentPlayerLevel), 10000);
    level->EarnEXP(500);  // maxed: more experience raises no level
    level->GainLevel();
    EXPECT_EQ(levelUps, (std::vector<int>{60}));
    // Experience is still counted at the top, 10000 + 500, while GainLevel adds neither experience
    // nor an event.
    EXPECT_EQ(level->Report()["experience"], 10500);
}

TEST(PlayerLevelContent, ACurveThatDoesNotRiseIsRejectedWithItsFileAndField) {
    // The curve climbs to 0.6 at the middle and then falls to 0.5, so later levels would need less
    // experience than earlier ones.
    engine::OrderedJson json = engine::OrderedJson::parse(R"({
        "curve": [{"time": 0, "value": 0}, {"time": 0.5, "value": 0.6}, {"time": 1, "value": 0.5}],
        "firstLevelRequiredEXP": 100, "lastLevelRequiredEXP": 10000})");
    PlayerLevelContent content;
    std::vector<std::string> errors;
    EXPECT_FALSE(PlayerLevelContent::Read(json, "player_level.json", content, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("player_level.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("curve"), std::string::npos) << errors[0];

    PlayerLevelContent shipped;
    EXPECT_TRUE(PlayerLevelContent::Load(shipped)) << "the game's own player_level.json must load";
}

TEST(NumberFormat, FormatsTheValueInThePattern) {
    struct Case {
        const char* pattern;
        double value;
        const char* text;
    };
    // P0 multiplies by 100 and rounds, so 0.456 becomes 46%. An unknown format such as Q9 falls
    // back to the plain number, while a placeholder with another index or without a closing brace
    // stays in the text as it is.
    for (Case c : {Case{"{0:P0}", 0.456, "46%"}, Case{"{0:F2}", 0.456, "0.46"}, Case{"Level {0}!", 7, "Level 7!"},
                   Case{"{0:N0} EXP", 1234567, "1,234,567 EXP"}, Case{"no number", 3, "no number"},
                   Case{"{0:Q9}", 1.5, "1.5"}, Case{"{1} {0", 2, "{1} {0"}})
        EXPECT_EQ(NumberFormat::Format(c.pattern, c.value), c.text) << c.pattern;
}

} // namespace
