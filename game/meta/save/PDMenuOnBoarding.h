#pragma once
// Save record of one menu's guided steps.
#include <cstdint>

#include "engine/json/JsonRecord.h"
#include "foundation/PersistentSerializedData.h"

struct PDMenuOnBoarding : PersistentSerializedData {
    std::int32_t currentStep = 0;
};
ENGINE_JSON_RECORD(PDMenuOnBoarding, currentStep)
