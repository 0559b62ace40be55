#pragma once
#include <cmath>

namespace Kelvo::Extensions {

class FloatExtensions {
public:
    static constexpr bool IsBetween(float f, float min, float max) { return min < f && f < max; }
    static constexpr bool IsBetweenInclusive(float f, float min, float max) { return min <= f && f <= max; }
    /// The float remainder of f by val is 0.
    static bool IsMultipleOf(float f, float val) { return std::fmod(f, val) == 0.0f; }
    static bool IsWhole(float f) { return std::fmod(f, 1.0f) == 0.0f; }
};

} // namespace Kelvo::Extensions
