#pragma once
// The daily cap of one rewarded button: the uses of the current period and when the period began. A period
// starts with its first use and ends at the first UTC midnight after that (DailyRewardedCounter's countdown)
// or 24 hours after it (its day rule). Saved through RewardedCounterPDB.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/DateTime.h"
#include "foundation/IRewardedUseCounter.h"
#include "foundation/save/PDRewardedCounter.h"

class RewardedCounterDataController : public engine::Component, public IRewardedUseCounter {
public:
    /// The last computed time left until the counter refreshes, in seconds.
    double remainingTimeToRefresh = 0.0;
    int usedCount = 0;
    /// Editor setting: the daily cap.
    int maxCount = 0;
    DateTime countStartTime;  ///< the zero date while no period runs
    /// Raised after Initialize: saved numbers arrive after the widgets beside the counter were enabled, which
    /// then apply their day rule and countdown again.
    engine::Event<> initialized;

    /// Start-up: the stored record, or none for a new game (0 uses, the zero date).
    virtual void Initialize(const PDRewardedCounter* savedData);

    bool IsRewardedAvailable() const { return usedCount < maxCount; }
    /// The first use of a period starts it at the network clock's now.
    void IncreaseUse() override;
    void UpdateCountStartTime();
    void ResetValues();
    /// "used/max".
    std::string GetCurrentUsageText() const;
    /// The first UTC midnight after the period began.
    DateTime GetTargetTime() const;
    /// Recomputes the time left; whether it has run out.
    bool UpdateRemainingTime();
    /// Whether the last computed time left is zero or below (no recomputation).
    bool IsCountdownFinished() const { return remainingTimeToRefresh <= 0.0; }
    /// "hh:mm:ss" of the last computed time left.
    std::string GetRemainingTimeText() const;
    std::string UpdateAndGetRemainingTimeText();
    /// With the cap reached: resets the counter once its countdown has run out.
    void ManageRemainingTimeIfRewardedIsNotAvailable();
};
