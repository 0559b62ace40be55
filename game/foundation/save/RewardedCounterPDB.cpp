/*
 * Copies a rewarded button's use count and period start into the save record, and hands a loaded
 * record back to the counter.
 */
#include "foundation/save/RewardedCounterPDB.h"

#include "foundation/save/SavedValueCheck.h"

std::string RewardedCounterPDB::SaveAndGetSerializedData() {
    PDRewardedCounter record;
    if (RewardedCounterDataController* counter = component.Get()) {
        record.useCount = counter->usedCount;
        record.countStartTime = counter->countStartTime.ToPacked();
    }
    return ToSerializedData(record);
}

void RewardedCounterPDB::LoadFromData(PDRewardedCounter& record) {
    // Lives until the function returns, so a report of damage comes after the counter is
    // initialized.
    SavedValueCheck check("Save record of " + Describe());
    check.AtLeast(record.useCount, 0, "useCount");
    if (RewardedCounterDataController* counter = component.Get()) counter->Initialize(&record);
}

void RewardedCounterPDB::SetDefault() {
    if (RewardedCounterDataController* counter = component.Get()) counter->Initialize(nullptr);
}
