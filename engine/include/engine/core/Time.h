#pragma once
// The game clocks. Scaled time follows the time scale (menus set 0.0001, guided steps 1e-5); unscaled
// time is real frame time. Headless runs advance a fixed simulated frame of 1/60 s; tests step frames
// by hand with their own frame time.
#include <cstdint>

namespace engine {

class Time {
public:
    /// Scaled seconds of the current frame (inside FixedUpdate: the fixed step).
    static float DeltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    static float FixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);
    /// Scaled game time since start, in seconds.
    static double TimeSinceStart() { return _inFixedStep ? _fixedTime : _time; }
    static float TimeF() { return static_cast<float>(TimeSinceStart()); }
    /// Unscaled (real) seconds since start.
    static double UnscaledTime() { return _unscaledTime; }
    static double RealtimeSinceStartup() { return _unscaledTime; }
    static int64_t FrameCount() { return _frameCount; }
    static float TimeScale() { return _timeScale; }
    /// Negative or non-finite values are refused with a log line.
    static void SetTimeScale(float scale);
    /// The longest scaled frame the game simulates; longer frames are cut to it.
    static float MaximumDeltaTime() { return _maximumDeltaTime; }
    static bool InFixedStep() { return _inFixedStep; }

    /// Settings the app honours where a window paces the frames (headless runs ignore them).
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    static int VSyncCount() { return _vSyncCount; }
    static void SetVSyncCount(int count) { _vSyncCount = count; }

private:
    friend class Runtime;
    static void Reset();

    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline float _fixedDeltaTime = 0.02f;
    static inline float _maximumDeltaTime = 1.0f / 3.0f;
    static inline double _time = 0.0;
    static inline double _fixedTime = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline int64_t _frameCount = 0;
    static inline float _timeScale = 1.0f;
    static inline bool _inFixedStep = false;
    static inline int _targetFrameRate = -1;
    static inline int _vSyncCount = 1;
};

} // namespace engine
