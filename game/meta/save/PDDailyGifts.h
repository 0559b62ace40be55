#pragma once
// Save record of the daily gift.
#include <cstdint>

#include "engine/json/JsonRecord.h"
#include "foundation/PersistentSerializedData.h"

struct PDDailyGifts : PersistentSerializedData {
    bool isUnlocked = false;
    std::int64_t lastTriggeredTime = 0;  ///< packed date
};
ENGINE_JSON_RECORD(PDDailyGifts, isUnlocked, lastTriggeredTime)
