#pragma once
// The storage whose capacity caps gathered resources. Only the capacity stat, which is all the wallet
// reads, and what the storage's save adapter uses are declared here; the world's storage work completes
// this component.
#include "engine/core/Component.h"
#include "foundation/Stat.h"
#include "foundation/save/PDCollectableStorage.h"

class CollectableStorageManager : public engine::Component {
public:
    /// The storage capacity (a ResourceCollectLimit stat).
    Kelvo::StatsController::Stat collectLimitStat{Kelvo::StatsController::StatType::ResourceCollectLimit, 0.0f};
    /// Storage increases already taken through rewarded ads.
    int currentRewardedIncreaseCount = 0;

    /// Start-up: the stored record, or none for a new game.
    virtual void Initialize(const PDCollectableStorage* saveData) {
        currentRewardedIncreaseCount = saveData != nullptr ? saveData->increasedRewardedCount : 0;
    }
};
