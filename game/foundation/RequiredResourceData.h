#pragma once
#include "foundation/ResourceAmountPair.h"
#include "foundation/UpgradeableCalculationData.h"

/// A cost in one resource type that applies from a level on.
struct RequiredResourceData {
    int startFromLevel = 0;
    CollectableType collectableType = CollectableType::Coin;
    UpgradeableCalculationData calculationData;

    /// 0 below startFromLevel, otherwise the curve's value at `level`.
    int GetCostByLevel(int level) const { return level < startFromLevel ? 0 : calculationData.GetValueByLevel(level); }
    ResourceAmountPair GetResourceAmountPairByLevel(int level) const { return {collectableType, GetCostByLevel(level)}; }
};
