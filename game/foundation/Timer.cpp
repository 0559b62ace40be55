/*
 * Counts seconds down and reloads on completion, either frame by frame or in one step for a
 * stretch of game time.
 */
#include "foundation/Timer.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

Timer& Timer::operator=(const Timer& o) {
    // OnCompleted is left out on purpose: the assigned timer keeps its own listeners.
    time = o.time;
    countdownTimer = o.countdownTimer;
    backgroundTime = o.backgroundTime;
    return *this;
}

bool Timer::Tick(float deltaTime) {
    countdownTimer -= deltaTime;
    if (countdownTimer <= 0.0f) {
        // Raised before the reload, so a listener that changes `time` sets the next countdown,
        // while its change to countdownTimer is overwritten.
        OnCompleted.Raise();
        countdownTimer = time;
        return true;
    }
    return false;
}

void Timer::BeginBackgroundTimer() { backgroundTime = engine::Time::TimeF(); }

bool Timer::EndBackgroundTimer() {
    float away = engine::Time::TimeF() - backgroundTime;
    countdownTimer -= away > 0.0f ? away : 0.0f;
    if (countdownTimer == 0.0f) {
        OnCompleted.Raise();
        // Reload here: left at 0, the next Tick would complete the same countdown a second time.
        countdownTimer = time;
        return true;
    }
    return false;
}

std::string Timer::GetRemainingTimeMinSecFormat() const {
    int s = engine::Mathf::SaturateToInt(countdownTimer);  // truncated toward zero
    // 125.9 seconds gives "2Min 5Sec".
    return std::to_string(s / 60) + "Min " + std::to_string(s % 60) + "Sec";
}
