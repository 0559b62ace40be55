#pragma once
// The storage whose capacity caps gathered resources. The capacity stat, which is all the wallet reads, comes
// from the foundation's `CollectableStorage`; what the storage's save adapter uses is declared here, and the
// world's storage work completes this component.
#include "foundation/CollectableStorage.h"
#include "world/save/PDCollectableStorage.h"

class CollectableStorageManager : public CollectableStorage {
public:
    /// Storage increases already taken through rewarded ads.
    int currentRewardedIncreaseCount = 0;

    /// Start-up: the stored record, or none for a new game.
    virtual void Initialize(const PDCollectableStorage* saveData) {
        currentRewardedIncreaseCount = saveData != nullptr ? saveData->increasedRewardedCount : 0;
    }
};
