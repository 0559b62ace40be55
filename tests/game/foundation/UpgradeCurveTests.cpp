/*
 * Checks the arithmetic that turns an upgrade level into a value or a cost. Curve() builds the
 * calculation data, which is tested alone, then inside cost entries that take effect from a given
 * level, and last inside an Upgradeable component. Setting the level there updates the current
 * value and picks the resource to pay, and subscribers hear about upgrades.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/Upgradeable.h"

namespace {
UpgradeableCalculationData Curve(CalculationType type, int initial, float rate = 0, std::vector<int> manual = {}) {
    UpgradeableCalculationData c;
    c.calculationType = type;
    c.initial = initial;
    c.incrementRate = rate;
    c.manualValues = std::move(manual);
    return c;
}
} // namespace

TEST(UpgradeCurves, LevelToValueRows) {
    struct Row { UpgradeableCalculationData curve; int level; int expected; };
    // A Manual level is clamped to the table: 7 reads the last entry and -1 the first.
    // MultiplyByLevel is initial + level * rate, so 3 + 3 * 2.5 = 10.5. Additive adds initial
    // times the level at each step: from 10 it climbs by 10, 20, 30 and 40 to 110.
    const Row rows[] = {
        {Curve(CalculationType::Manual, 0, 0, {5, 10, 20}), 1, 10},
        {Curve(CalculationType::Manual, 0, 0, {5, 10, 20}), 7, 20},
        {Curve(CalculationType::Manual, 0, 0, {5, 10, 20}), -1, 5},
        {Curve(CalculationType::MultiplyByLevel, 3, 2.5f), 3, 10},  // 10.5 truncated
        {Curve(CalculationType::MultiplyByLevel, -3, 0.5f), 5, 0},   // -0.5 truncates toward zero
        {Curve(CalculationType::Additive, 10), 0, 10},
        {Curve(CalculationType::Additive, 10), 1, 20},
        {Curve(CalculationType::Additive, 10), 2, 40},
        {Curve(CalculationType::Additive, 10), 3, 70},
        {Curve(CalculationType::Additive, 10), 4, 110},
        {Curve(static_cast<CalculationType>(7), 10), 2, 40},  // unknown types read as Additive
        {Curve(CalculationType::Manual, 0), 3, 0},           // empty table: 0, no crash
    };
    for (const Row& r : rows) EXPECT_EQ(r.curve.GetValueByLevel(r.level), r.expected) << r.level;
}

TEST(UpgradeCurves, CostEntriesApplyFromTheirLevel) {
    RequiredResourceData late;
    late.startFromLevel = 5;
    late.collectableType = CollectableType::Crystal;
    late.calculationData = Curve(CalculationType::MultiplyByLevel, 0, 2);
    EXPECT_EQ(late.GetCostByLevel(3), 0);
    // The curve gets the full level, 6 * 2 = 12, not the one level gained since 5.
    EXPECT_EQ(late.GetResourceAmountPairByLevel(6), ResourceAmountPair(CollectableType::Crystal, 12));

    engine::Runtime runtime;
    auto& up = engine::GameObject::Create("Upgrade").AddComponent<Upgradeable>();
    RequiredResourceData first;
    first.collectableType = CollectableType::Wood;
    first.calculationData = Curve(CalculationType::Additive, 1);
    up.requiredResourceDatas = {first, late};
    up.valueData = Curve(CalculationType::MultiplyByLevel, 100, 10);
    up.SetLevel(4);
    EXPECT_EQ(up.CurrentNeededResource().collectableType, CollectableType::Wood);
    // 1 + 1 + 2 + 3 + 4 = 11 at level 4. One level on, late takes over with 5 * 2 = 10, although
    // first is still in the list.
    EXPECT_EQ(up.CurrentNeededResource().amount, 11);
    up.SetLevel(5);
    EXPECT_EQ(up.CurrentNeededResource(), ResourceAmountPair(CollectableType::Crystal, 10));
    EXPECT_FLOAT_EQ(up.currentValue, 150.0f);
    EXPECT_EQ(up.GetNextValue(), 160);
}

TEST(UpgradeCurves, UpgradingAtTheMaximumStaysAndAnnouncesAgain) {
    engine::Runtime runtime;
    auto& up = engine::GameObject::Create("Upgrade").AddComponent<Upgradeable>();
    up.valueData = Curve(CalculationType::Manual, 0, 0, {1, 2, 4, 8});
    RequiredResourceData cost;
    cost.calculationData = Curve(CalculationType::MultiplyByLevel, 50, 25);
    up.requiredResourceDatas = {cost};
    up.maxLevel = 3;
    int upgrades = 0;
    std::vector<float> values;
    // Subscribed before Initialize(), which announces as well: that call and Upgrade() make up the
    // two counted below.
    up.OnUpgrade.Subscribe([&] { ++upgrades; });
    up.OnUpgradeReturnValue.Subscribe([&](float v) { values.push_back(v); });
    up.Initialize(3);
    EXPECT_FALSE(up.IsNotOnMaxLevel());
    up.Upgrade();
    EXPECT_EQ(up.currentLevel, 3);
    EXPECT_EQ(upgrades, 2);
    EXPECT_EQ(values, (std::vector<float>{8.0f, 8.0f}));
    EXPECT_EQ(up.GetMaxValue(), 8);
    // A maximum of -1 means no limit, so level 3 no longer counts as the last.
    up.maxLevel = -1;
    EXPECT_TRUE(up.IsNotOnMaxLevel());
}
