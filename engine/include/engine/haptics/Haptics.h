#pragma once
// Haptic feedback presets. Phones play them; this build has no vibration device, so every request is
// recorded (the newest MaxRecords) for tests and the debug log, and nothing else happens.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "engine/core/EngineSystem.h"

namespace engine {

enum class HapticPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8
};

struct HapticRecord {
    HapticPreset preset = HapticPreset::Selection;
    int64_t frame = 0;    ///< Time::FrameCount() when played
    double time = 0.0;    ///< unscaled seconds since start
};

class Haptics : public EngineSystem {
public:
    static constexpr size_t MaxRecords = 256;

    /// The current runtime's haptics.
    static Haptics& Get();
    /// Plays (records) a preset on the current runtime's haptics.
    static void Play(HapticPreset preset) { Get().Record(preset); }
    /// Whether a vibration device is there (never on this build).
    static bool IsSupported() { return false; }

    void Record(HapticPreset preset);
    /// Oldest first.
    const std::deque<HapticRecord>& Played() const { return _played; }
    int Count(HapticPreset preset) const;
    int64_t TotalPlayed() const { return _total; }
    void ClearRecord() { _played.clear(); }

private:
    std::deque<HapticRecord> _played;
    int64_t _total = 0;
};

} // namespace engine
