#pragma once
#include "engine/random/Random.h"
#include "foundation/utilities/FloatExtensions.h"

namespace Zubaris::Utilities {

/// An editor-set float interval.
struct RangeFloat {
    float min = 0.0f;
    float max = 0.0f;

    constexpr RangeFloat() = default;
    constexpr RangeFloat(float min_, float max_) : min(min_), max(max_) {}

    /// Both ends inside.
    constexpr bool IsInRange(float value) const { return min <= value && value <= max; }
    /// Uniform from min to max, both ends possible.
    float GetRandomInRange() const { return engine::Random::Range(min, max); }
    constexpr float Clamp(float v) const {
        if (v < min) return min;
        if (v > max) return max;
        return v;
    }
    /// From [oldMin, oldMax] onto this range.
    float Remap(float v, float oldMin, float oldMax) const { return FloatExtensions::Remap(v, oldMin, oldMax, min, max); }
    /// From this range onto [newMin, newMax].
    float RemapTo(float v, float newMin, float newMax) const { return FloatExtensions::Remap(v, min, max, newMin, newMax); }
};

} // namespace Zubaris::Utilities
