#pragma once
// Save record of the wallet.
#include <vector>

#include "foundation/save/SavedResources.h"

#include "engine/json/JsonRecord.h"
#include "foundation/PersistentSerializedData.h"

struct PDResourceManager : PersistentSerializedData {
    std::vector<ResourceAmountPair> currentResources;  ///< one pair per wallet entry, ascending type order
};
ENGINE_JSON_RECORD(PDResourceManager, currentResources)
