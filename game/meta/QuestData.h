#pragma once
// One quest of the main chain. Only its saved part is declared here; the main quest's own work completes it.
#include <cstdint>

#include "engine/json/JsonRecord.h"

class QuestData {
public:
    /// The quest's saved progress.
    struct ProgressData {
        std::int32_t progress = 0;
        bool isRewardClaimed = false;
    };

    std::int32_t questId = 0;
    ProgressData progressData;
};
ENGINE_JSON_RECORD(QuestData::ProgressData, progress, isRewardClaimed)
