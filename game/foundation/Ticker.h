#pragma once
// A repeating interval advanced by its owner with the frame time: Tick is true once per `frequency`.

/// Periodic work at a fixed interval instead of every frame.
struct Ticker {
    float frequency = 0.1f;  ///< seconds between ticks; 0 ticks on every call
    float timer = 0.0f;      ///< time accumulated since the last tick

    Ticker() = default;
    explicit Ticker(float frequency_) : frequency(frequency_) {}

    /// Adds deltaTime; once the sum reaches the interval, starts again from 0 and returns true. Time
    /// beyond the interval is dropped, so at most one tick is reported per call.
    bool Tick(float deltaTime) {
        timer += deltaTime;
        if (frequency <= timer) {
            timer = 0.0f;
            return true;
        }
        return false;
    }
    void ResetTimer() { timer = 0.0f; }
};
