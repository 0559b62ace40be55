#pragma once
// The storage whose capacity caps gathered resources of the capped types (wood, crystal, meat). The capacity
// is the foundation's `collectLimitStat`: base + buildingStorageIncreaseAmount per built storage building + one
// rewarded modifier of currentRewardedIncreaseCount x rewardedStorageIncreaseAmount. Modifiers are not saved;
// the rewarded count is, and its modifier is rebuilt from it at start-up.
#include "engine/core/Handle.h"
#include "foundation/CollectableStorage.h"
#include "world/save/PDCollectableStorage.h"

class IRewardedUseCounter;

class CollectableStorageManager : public CollectableStorage {
public:
    int buildingStorageIncreaseAmount = 50;  ///< capacity per built storage building [Limit: >= 0]
    int rewardedIncreaseCountLimit = 5;      ///< rewarded increases allowed in total [Limit: >= 0]
    int currentRewardedIncreaseCount = 0;    ///< rewarded increases taken so far (saved)
    int rewardedStorageIncreaseAmount = 25;  ///< capacity per rewarded increase [Limit: >= 0]

    bool IsRewardedMaxed() const { return currentRewardedIncreaseCount >= rewardedIncreaseCountLimit; }
    /// The daily counter of rewarded views on the same object (null when it has none).
    IRewardedUseCounter* RewardedCounterDataController() const;
    int Capacity() const { return static_cast<int>(collectLimitStat.Value()); }

    /// Start-up: called by the save adapter with the stored record, or none for a new game.
    virtual void Initialize(const PDCollectableStorage* saveData);
    /// A built storage building adds its capacity once: a second call for the same source changes nothing.
    void AddBuiltStorageBuilding(const void* source);
    /// After a rewarded view: one more increase unless the limit is reached (then nothing, no use recorded).
    void InreaseRewardedStorage();
    void SetCurrentRewardedIncraseCount(int newCount);

private:
    engine::Handle<engine::Component> _rewardedCounterDataController;
};
