#pragma once
// The daily gift. Only what its save adapter uses is declared here; the daily gift's own work completes it.
#include <cstdint>

#include "engine/core/Component.h"
#include "meta/save/PDDailyGifts.h"

class DailyGiftsManager : public engine::Component {
public:
    bool isUnlocked = false;
    std::int64_t lastTriggeredTime = 0;  ///< packed date

    /// Start-up: the stored record, or none for a new game.
    virtual void Initialize(const PDDailyGifts* saveData) {
        isUnlocked = saveData != nullptr && saveData->isUnlocked;
        if (isUnlocked) lastTriggeredTime = saveData->lastTriggeredTime;
    }
};
