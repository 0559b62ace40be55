/*
 * Carries the storage's rewarded-increase count between the live component and its save record. A
 * loaded record and a new game both go through the storage's Initialize.
 */
#include "world/save/CollectableStoragePDB.h"

#include "foundation/save/SavedValueCheck.h"

std::string CollectableStoragePDB::SaveAndGetSerializedData() {
    PDCollectableStorage record;
    // Without a storage the record keeps its default count of 0.
    if (CollectableStorageManager* storage = component.Get())
        record.increasedRewardedCount = storage->currentRewardedIncreaseCount;
    return ToSerializedData(record);
}

void CollectableStoragePDB::LoadFromData(PDCollectableStorage& record) {
    SavedValueCheck check("Save record of " + Describe());
    check.AtLeast(record.increasedRewardedCount, 0, "increasedRewardedCount");
    if (CollectableStorageManager* storage = component.Get()) storage->Initialize(&record);
}

void CollectableStoragePDB::SetDefault() {
    if (CollectableStorageManager* storage = component.Get()) storage->Initialize(nullptr);
}
