/*
 * Copies the daily gift's state into a save record, and hands a loaded record or none at all to
 * the manager's Initialize.
 */
#include "meta/save/DailyGiftsPDB.h"

std::string DailyGiftsPDB::SaveAndGetSerializedData() {
    // If the manager is gone, the record is written with its default values.
    PDDailyGifts record;
    if (DailyGiftsManager* gifts = component.Get()) {
        record.isUnlocked = gifts->isUnlocked;
        record.lastTriggeredTime = gifts->lastTriggeredTime;
    }
    return ToSerializedData(record);
}

void DailyGiftsPDB::LoadFromData(PDDailyGifts& record) {
    if (DailyGiftsManager* gifts = component.Get()) gifts->Initialize(&record);
}

void DailyGiftsPDB::SetDefault() {
    if (DailyGiftsManager* gifts = component.Get()) gifts->Initialize(nullptr);
}
