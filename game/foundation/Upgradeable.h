#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/RequiredResourceData.h"

/// A level with its value and the cost of the next step (global upgrades).
class Upgradeable : public engine::Component {
public:
    int currentLevel = 0;
    float currentValue = 0.0f;
    UpgradeableCalculationData valueData;
    /// Cost curves in ascending startFromLevel order.
    std::vector<RequiredResourceData> requiredResourceDatas;
    /// -1: no maximum.
    int maxLevel = -1;
    engine::Event<> OnUpgrade;
    engine::Event<float> OnUpgradeReturnValue;
    std::string sendEventWhenUpgraded;  ///< not used

    /// The cost at the current level.
    const ResourceAmountPair& CurrentNeededResource() const { return _currentNeededResource; }

    /// SetLevel, then both events.
    void Initialize(int level);
    /// The level (held at the maximum when one is set), its cost and its value.
    void SetLevel(int newLevel);
    /// One level up (held at the maximum), then both events, also at the maximum.
    void Upgrade();
    bool IsNotOnMaxLevel() const { return currentLevel != maxLevel; }
    int GetCurrentValue() const { return valueData.GetValueByLevel(currentLevel); }
    /// Not limited by the maximum.
    int GetNextValue() const { return valueData.GetValueByLevel(currentLevel + 1); }
    int GetMaxValue() const { return valueData.GetValueByLevel(maxLevel); }
    /// The last cost entry starting at or below the current level, else the first; null when there is
    /// no cost entry at all.
    const RequiredResourceData* RequiredResourceByCurrentLevel() const;

private:
    void RaiseUpgraded();

    ResourceAmountPair _currentNeededResource;
};
