#pragma once
// Save record of the teleport manager: the field town portal.
#include <optional>

#include "world/TownPortalData.h"

#include "engine/json/JsonRecord.h"
#include "foundation/PersistentSerializedData.h"

struct PDTeleportManager : PersistentSerializedData {
    std::optional<TownPortalData> portalData;  ///< absent in a record that never had one
};
ENGINE_JSON_RECORD(PDTeleportManager, portalData)
