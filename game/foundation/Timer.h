#pragma once
// A countdown that fires OnCompleted and reloads. Its owner advances it with the frame time; while the
// owner is closed it can measure the game time that passed instead (the background timer).
#include <string>

#include "engine/core/Event.h"

class Timer {
public:
    float time = 0.0f;            ///< reload value in seconds
    float countdownTimer = 0.0f;  ///< seconds left
    engine::Event<> OnCompleted;
    float backgroundTime = 0.0f;  ///< game time at which background measurement began

    Timer() = default;
    explicit Timer(float reloadSeconds) : time(reloadSeconds), countdownTimer(reloadSeconds) {}
    // Copies carry the settings and state, not the listeners.
    Timer(const Timer& o) : time(o.time), countdownTimer(o.countdownTimer), backgroundTime(o.backgroundTime) {}
    Timer& operator=(const Timer& o);

    /// Counts down; at or below 0 raises OnCompleted, reloads and returns true.
    bool Tick(float deltaTime);
    void ResetTimer() { countdownTimer = time; }
    /// Remembers the current game time.
    void BeginBackgroundTimer();
    /// Subtracts the game time since BeginBackgroundTimer (never a negative amount). Landing exactly on 0
    /// completes now (raised, reloaded, true); a countdown that went below 0 completes at its next Tick.
    bool EndBackgroundTimer();
    /// "{m}Min {s}Sec" from the whole seconds left.
    std::string GetRemainingTimeMinSecFormat() const;
};
