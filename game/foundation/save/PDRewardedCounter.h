#pragma once
// Save record of one rewarded button's daily cap.
#include <cstdint>

#include "engine/json/JsonRecord.h"
#include "foundation/PersistentSerializedData.h"

struct PDRewardedCounter : PersistentSerializedData {
    std::int32_t useCount = 0;
    std::int64_t countStartTime = 0;  ///< packed date; 0 while no period runs
};
ENGINE_JSON_RECORD(PDRewardedCounter, useCount, countStartTime)
