/*
 * Holds a level and derives its cost and value from it. Changes go through SetLevel, and the
 * events follow only once all three are up to date.
 */
#include "foundation/Upgradeable.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

void Upgradeable::Initialize(int level) {
    SetLevel(level);
    RaiseUpgraded();
}

void Upgradeable::Upgrade() {
    SetLevel(currentLevel + 1);
    RaiseUpgraded();
}

void Upgradeable::RaiseUpgraded() {
    OnUpgrade.Raise();
    OnUpgradeReturnValue.Raise(currentValue);
}

void Upgradeable::SetLevel(int newLevel) {
    // Must be set first, since the cost lookup and GetCurrentValue both read it. A maximum of 0 is
    // a real limit; only negative ones switch it off.
    currentLevel = maxLevel >= 0 && newLevel > maxLevel ? maxLevel : newLevel;
    if (const RequiredResourceData* cost = RequiredResourceByCurrentLevel()) {
        _currentNeededResource = ResourceAmountPair(cost->collectableType, cost->GetCostByLevel(currentLevel));
    } else {
        engine::Log::Error("Upgradeable on " + GetGameObject().Name() + " has no cost entries; its cost is 0");
        _currentNeededResource = ResourceAmountPair(_currentNeededResource.collectableType, 0);
    }
    currentValue = static_cast<float>(GetCurrentValue());
}

const RequiredResourceData* Upgradeable::RequiredResourceByCurrentLevel() const {
    if (requiredResourceDatas.empty()) return nullptr;
    const RequiredResourceData* inForce = &requiredResourceDatas.front();
    for (const RequiredResourceData& entry : requiredResourceDatas) {
        // The last match wins, hence the ascending order: with entries starting at 0, 5 and 10,
        // level 7 uses the one from 5.
        if (entry.startFromLevel <= currentLevel) inForce = &entry;
    }
    return inForce;
}
