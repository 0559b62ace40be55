#pragma once
#include "foundation/utilities/RangeFloat.h"

/// A ticker whose interval is drawn anew from a range after each tick.
struct TickerRandomized {
    Zubaris::Utilities::RangeFloat frequencyRange;
    float timer = 0.0f;
    float nextTick = 0.1f;  ///< the current interval

    /// Stores the range, draws the next interval from it (both ends possible) and starts from 0.
    void SetFrequencyRange(Zubaris::Utilities::RangeFloat newRange) {
        frequencyRange = newRange;
        nextTick = frequencyRange.GetRandomInRange();
        timer = 0.0f;
    }
    bool Tick(float deltaTime) {
        timer += deltaTime;
        if (nextTick <= timer) {
            nextTick = frequencyRange.GetRandomInRange();
            timer = 0.0f;
            return true;
        }
        return false;
    }
};
