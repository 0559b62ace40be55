#pragma once
// Save record of the main quest chain: progress by quest id.
#include <cstdint>

#include "foundation/SerializedDictionary.h"
#include "meta/QuestData.h"

#include "engine/json/JsonRecord.h"
#include "foundation/PersistentSerializedData.h"

struct PDQuestManager : PersistentSerializedData {
    SerializedDictionary<std::int32_t, QuestData::ProgressData> questProgresses;
};
ENGINE_JSON_RECORD(PDQuestManager, questProgresses)
