#pragma once
// One daily or weekly quest. Only what the quest sets' save form uses is declared here; the daily and weekly
// quests' own work completes it.
#include <cstdint>

#include "engine/json/JsonRecord.h"

class DailyWeeklyQuest {
public:
    /// The quest's saved progress.
    struct SavedData {
        std::int32_t currentStep = 0;
        bool isClaimed = false;
    };

    std::int32_t questId = 0;  ///< 100 and above: weekly; below: daily
    std::int32_t requiredStep = 1;
    SavedData savedData;
};
ENGINE_JSON_RECORD(DailyWeeklyQuest::SavedData, currentStep, isClaimed)
