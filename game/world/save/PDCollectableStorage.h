#pragma once
// Save record of the storage capacity.
#include <cstdint>

#include "engine/json/JsonRecord.h"
#include "foundation/PersistentSerializedData.h"

struct PDCollectableStorage : PersistentSerializedData {
    std::int32_t increasedRewardedCount = 0;  ///< storage increases taken through rewarded ads
};
ENGINE_JSON_RECORD(PDCollectableStorage, increasedRewardedCount)
