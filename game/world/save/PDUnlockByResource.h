#pragma once
// Save record of one pay-over-time cost: what is still to be paid.
#include <vector>

#include "foundation/save/SavedResources.h"

#include "engine/json/JsonRecord.h"
#include "foundation/PersistentSerializedData.h"

struct PDUnlockByResource : PersistentSerializedData {
    std::vector<ResourceAmountPair> resources;
};
ENGINE_JSON_RECORD(PDUnlockByResource, resources)
