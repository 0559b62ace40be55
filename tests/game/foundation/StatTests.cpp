/*
 * Checks how a base value and a list of modifiers become one number, first on a lone Stat and then
 * through a StatsController holding several. The anonymous helpers build Damage modifiers, and the
 * tests read Value() after adding, changing or removing them. A modifier's source, an address or a
 * text, is the key by which later calls replace its value or remove it. The controller tests need
 * the fixture's Runtime, because their component sits on a GameObject.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/Stat.h"
#include "foundation/StatsController.h"

using namespace Kelvo::StatsController;

namespace {
StatModifier Add(float v, StatSource s = {}) { return {StatType::Damage, StatModifierType::Addition, v, s}; }
StatModifier PctAdd(float v, StatSource s = {}) { return {StatType::Damage, StatModifierType::PercentageAdd, v, s}; }
StatModifier PctMult(float v, StatSource s = {}) { return {StatType::Damage, StatModifierType::PercentageMult, v, s}; }
} // namespace

TEST(Stat, ModifiersApplyAdditionsThenSummedPercentagesThenMultiplications) {
    struct Row { float base; std::vector<StatModifier> mods; float expected; };
    // The first row gives (100 + 20) * (1 + 0.1 + 0.15) * 1.5 = 225, while the two multiplications
    // of the third compound to 100 * 1.1 * 1.1 = 121.
    const Row rows[] = {
        // Added out of order on purpose: the list sorts itself by modifier type.
        {100, {PctMult(0.5f), PctAdd(0.1f), Add(20), PctAdd(0.15f)}, 225},
        {100, {PctAdd(0.1f), PctAdd(0.15f)}, 125},  // summed once, not compounded (126.5)
        {100, {PctMult(0.1f), PctMult(0.1f)}, 121},
        {50, {}, 50},
        {10, {PctMult(-1.0f)}, 10},  // a computed 0 reports the positive base
        {0, {Add(5)}, 5},
        {0, {PctAdd(0.5f)}, 0},
        {-4, {Add(4)}, 0},
    };
    for (const Row& r : rows) {
        Stat stat(StatType::Damage, r.base);
        for (const StatModifier& m : r.mods) stat.AddStatModifier(m, true);
        EXPECT_FLOAT_EQ(stat.Value(), r.expected) << "base " << r.base;
    }
    Stat minus(StatType::Damage, 10);
    // 10 * (1 - 1) is 0, and ComputedValue() shows that raw result where Value() in the table
    // above falls back to the base of 10.
    minus.AddStatModifier(PctMult(-1.0f));
    EXPECT_FLOAT_EQ(minus.ComputedValue(), 0.0f);
}

TEST(Stat, ModifiersOfAnotherStatAreIgnoredAndCopiesRecompute) {
    Stat damage(StatType::Damage, 20);
    damage.AddStatModifier({StatType::MaxHealth, StatModifierType::Addition, 100});
    EXPECT_TRUE(damage.Modifiers().empty());
    EXPECT_FLOAT_EQ(damage.Value(), 20.0f);

    damage.AddStatModifier(Add(5), false);
    EXPECT_FLOAT_EQ(damage.Value(), 20.0f);  // not recomputed yet
    // The list already holds the +5 although damage still reports 20. A copy that took over the
    // stored result would read 20, so 25 shows that copying recomputes from the list.
    Stat copy(damage);
    EXPECT_FLOAT_EQ(copy.Value(), 25.0f);
    EXPECT_TRUE(damage.RemoveStatModifier(Add(5)));
    EXPECT_FALSE(damage.RemoveStatModifier(Add(5)));
    EXPECT_FLOAT_EQ(copy.Value(), 25.0f);  // the copy has its own list
}

TEST(Stat, ChangeByValueFindsTheFirstModifierOfTheSameSource) {
    int trainer = 0, skill = 0;
    Stat stat(StatType::Damage, 100);
    EXPECT_TRUE(stat.ChangeStatModifierValue(Add(10, &trainer)));  // empty list: taken as it is
    stat.AddStatModifier(PctMult(0.5f, &skill));
    // The match goes by source and replaces just the value: trainer's entry stays an Addition and
    // goes from 10 to 30, giving (100 + 30) * 1.5 = 195.
    EXPECT_TRUE(stat.ChangeStatModifierValue(PctAdd(30, &trainer)));  // whatever its modifier type
    EXPECT_FLOAT_EQ(stat.Value(), 195.0f);
    int stranger = 0;
    EXPECT_FALSE(stat.ChangeStatModifierValue(Add(1, &stranger)));
}

TEST(Stat, TextSourcesCompareByTheirText) {
    Stat stat(StatType::Damage, 10);
    std::string controller = "Hero";
    stat.AddStatModifier(Add(5, controller + "OnLevelUp"));
    // Both texts are joined at run time in separate strings, so a match by address would fail
    // here.
    EXPECT_TRUE(stat.RemoveAllModifiersFromSource(std::string("Hero") + "OnLevelUp"));
    EXPECT_FLOAT_EQ(stat.Value(), 10.0f);
    EXPECT_FALSE(stat.RemoveAllModifiersFromSource("Hero"));
}

class StatsControllerTest : public ::testing::Test {
protected:
    StatsController& Make(std::vector<Stat> stats) {
        auto& c = engine::GameObject::Create("Unit").AddComponent<StatsController>();
        c.stats = std::move(stats);
        return c;
    }
    engine::Runtime runtime;
};

TEST_F(StatsControllerTest, RemovingBySourceClearsEveryStatItTouched) {
    auto& c = Make({Stat(StatType::MaxHealth, 100), Stat(StatType::Damage, 10)});
    int party = 0, other = 0;
    // Damage works out as (10 + 2 + 1) * 1.5 = 19.5. Once party's entries go, other's +1 remains
    // and gives 11, and ResetObject() then drops that too.
    c.AddStatModifiers({{StatType::MaxHealth, StatModifierType::Addition, 50, &party},
                        {StatType::Damage, StatModifierType::PercentageAdd, 0.5f, &party},
                        {StatType::Damage, StatModifierType::Addition, 2, &party},
                        {StatType::Damage, StatModifierType::Addition, 1, &other},
                        {StatType::CritChance, StatModifierType::Addition, 1, &party}});  // skipped silently
    EXPECT_FLOAT_EQ(c.GetStatByType(StatType::MaxHealth)->Value(), 150.0f);
    EXPECT_FLOAT_EQ(c.GetStatByType(StatType::Damage)->Value(), 19.5f);
    c.RemoveStatModifiersBySource(&party);
    EXPECT_FLOAT_EQ(c.GetStatByType(StatType::MaxHealth)->Value(), 100.0f);
    EXPECT_FLOAT_EQ(c.GetStatByType(StatType::Damage)->Value(), 11.0f);
    c.ResetObject();
    EXPECT_FLOAT_EQ(c.GetStatByType(StatType::Damage)->Value(), 10.0f);
}

TEST_F(StatsControllerTest, ChangeAddsForANewSourceAndReplacesForAKnownOne) {
    auto& c = Make({Stat(StatType::Damage, 10)});
    int reward = 0, training = 0;
    c.AddStatModifier(Add(3, &training));
    c.ChangeStatModifier(Add(5, &reward));  // new source: added
    EXPECT_FLOAT_EQ(c.GetStatByType(StatType::Damage)->Value(), 18.0f);
    // 10 + 3 + 7 = 20 with two entries still listed; adding instead of replacing would give 25 and
    // three entries.
    c.ChangeStatModifier(Add(7, &reward));  // known source: value replaced
    EXPECT_FLOAT_EQ(c.GetStatByType(StatType::Damage)->Value(), 20.0f);
    EXPECT_EQ(c.GetStatByType(StatType::Damage)->Modifiers().size(), 2u);
}

TEST_F(StatsControllerTest, MissingStatsAreReportedAndDuplicatesKeepTheFirst) {
    std::vector<std::string> log;
    // The sink is in place before Make so that nothing the new controller logs is missed. It
    // captures log by reference and must be removed before log goes out of scope, so the ASSERT,
    // which can leave the test early, comes after the removal.
    int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
    auto& c = Make({Stat(StatType::Damage, 10), Stat(StatType::Damage, 99)});
    c.AddStatModifier({StatType::MaxHealth, StatModifierType::Addition, 1});
    c.ChangeStatModifier({StatType::MaxHealth, StatModifierType::Addition, 1});
    EXPECT_FLOAT_EQ(c.GetStatByType(StatType::Damage)->Value(), 10.0f);
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], "error Drovak kisisine bildirin Stat Controller1");
    EXPECT_EQ(log[2], "error Drovak kisisine bildirin Stat Controller2");
    EXPECT_EQ(c.GetStatByType(StatType::RespawnCooldown), nullptr);
}
