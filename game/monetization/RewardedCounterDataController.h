#pragma once
// The daily cap of one rewarded button. Only what its save adapter uses is declared here; the ad facade's own
// work completes it.
#include "engine/core/Component.h"
#include "foundation/DateTime.h"
#include "monetization/save/PDRewardedCounter.h"

class RewardedCounterDataController : public engine::Component {
public:
    int usedCount = 0;
    DateTime countStartTime;  ///< the zero date while no period runs

    /// Start-up: the stored record, or none for a new game (0 uses, the zero date).
    virtual void Initialize(const PDRewardedCounter* savedData) {
        usedCount = savedData != nullptr ? savedData->useCount : 0;
        countStartTime = savedData != nullptr ? DateTime::FromPacked(savedData->countStartTime) : DateTime();
    }
};
