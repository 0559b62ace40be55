#pragma once
// The storage capacity. Only what its save adapter uses is declared here; the storage's own work completes it.
#include "engine/core/Component.h"
#include "foundation/save/PDCollectableStorage.h"

class CollectableStorageManager : public engine::Component {
public:
    /// Storage increases already taken through rewarded ads.
    int currentRewardedIncreaseCount = 0;

    /// Start-up: the stored record, or none for a new game.
    virtual void Initialize(const PDCollectableStorage* saveData) {
        currentRewardedIncreaseCount = saveData != nullptr ? saveData->increasedRewardedCount : 0;
    }
};
