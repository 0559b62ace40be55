/*
 * Ties the storage component to its save record through the base class; loading and defaulting
 * both end in the storage's Initialize.
 */
#pragma once
// Saves the storage's rewarded increases.
#include <string>

#include "world/CollectableStorageManager.h"
#include "foundation/PersistentDataBehaviour.h"
#include "world/save/PDCollectableStorage.h"

class CollectableStoragePDB : public PersistentDataBehaviour<PDCollectableStorage, CollectableStorageManager> {
public:
    std::string SaveAndGetSerializedData() override;
    void LoadFromData(PDCollectableStorage& record) override;
    void SetDefault() override;
};
