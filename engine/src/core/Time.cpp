/*
 * Checks new clock settings and restores the clock's starting values. A refused value is logged
 * and the previous one stays.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace engine {

void Time::SetTimeScale(float scale) {
    // NaN compares false with 0, so only the isfinite test stops it; 0 itself is accepted.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time scale must be a finite value of 0 or more; it stays " + std::to_string(_timeScale));
        return;
    }
    _timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error("The fixed step must be more than 0 seconds");
        return;
    }
    _fixedDeltaTime = seconds;
}

void Time::Reset() {
    _deltaTime = 0.0f;
    _unscaledDeltaTime = 0.0f;
    // 0.02 seconds makes 50 fixed steps per second.
    _fixedDeltaTime = 0.02f;
    _time = 0.0;
    _fixedTime = 0.0;
    _unscaledTime = 0.0;
    _frameCount = 0;
    _timeScale = 1.0f;
    _inFixedStep = false;
    _targetFrameRate = -1;
    _vSyncCount = 1;
}

} // namespace engine
