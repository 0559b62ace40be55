/*
 * Counts the uses of a rewarded button in the current period and works out the time left until the
 * counter refreshes. The first use stamps the start, GetTargetTime derives the end from it, and
 * UpdateRemainingTime stores the difference. The time text and the finished check read that stored
 * value, so they are only as fresh as its last update.
 */
#include "foundation/RewardedCounterDataController.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "foundation/OnlineTimeManager.h"

void RewardedCounterDataController::Initialize(const PDRewardedCounter* savedData) {
    usedCount = savedData != nullptr ? savedData->useCount : 0;
    countStartTime = savedData != nullptr ? DateTime::FromPacked(savedData->countStartTime) : DateTime();
    initialized();
}

void RewardedCounterDataController::IncreaseUse() {
    if (usedCount == 0) UpdateCountStartTime();
    ++usedCount;
}

void RewardedCounterDataController::UpdateCountStartTime() { countStartTime = OnlineTimeManager::InterpolatedUtcNow(); }

void RewardedCounterDataController::ResetValues() {
    usedCount = 0;
    countStartTime = DateTime();
}

std::string RewardedCounterDataController::GetCurrentUsageText() const {
    return std::to_string(usedCount) + "/" + std::to_string(maxCount);
}

DateTime RewardedCounterDataController::GetTargetTime() const {
    // The integer division drops the time of day: a start at 08:20 on day 100 gives midnight of
    // day 101. A start exactly at midnight gets the next midnight, a full 24 hours later.
    const std::int64_t day = countStartTime.Ticks() / DateTime::TicksPerDay;
    return DateTime::FromTicks((day + 1) * DateTime::TicksPerDay);
}

bool RewardedCounterDataController::UpdateRemainingTime() {
    remainingTimeToRefresh = GetTargetTime().SecondsSince(OnlineTimeManager::InterpolatedUtcNow());
    return IsCountdownFinished();
}

std::string RewardedCounterDataController::GetRemainingTimeText() const {
    // The components of the span, as a time span shows them: hours within the day, each part truncated.
    const double span = remainingTimeToRefresh;
    // For example 3725.9 becomes 3725, shown as 01:02:05; a full 86400 wraps to 00:00:00.
    const auto whole = static_cast<std::int64_t>(std::trunc(std::fabs(span)));
    const auto hours = static_cast<int>((whole / 3600) % 24);
    const auto minutes = static_cast<int>((whole / 60) % 60);
    const auto seconds = static_cast<int>(whole % 60);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    return text;
}

std::string RewardedCounterDataController::UpdateAndGetRemainingTimeText() {
    UpdateRemainingTime();
    return GetRemainingTimeText();
}

void RewardedCounterDataController::ManageRemainingTimeIfRewardedIsNotAvailable() {
    // Below the cap the stored time left is not recomputed here.
    if (usedCount < maxCount) return;
    if (UpdateRemainingTime()) ResetValues();
}
