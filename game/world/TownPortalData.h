#pragma once
// The field town portal: whether one is placed and where. Saved inside the teleport manager's record.
#include "engine/json/JsonRecord.h"
#include "engine/math/Vector3.h"
#include "foundation/save/Vector3Json.h"

struct TownPortalData {
    bool isSet = false;
    engine::Vector3 setPosition;
};
ENGINE_JSON_RECORD(TownPortalData, isSet, setPosition)
