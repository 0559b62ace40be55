#pragma once
#include "engine/random/Random.h"

namespace Zubaris::Utilities {

/// An editor-set integer interval; picks are at least min and below max.
struct RangeInteger {
    int min = 0;
    int max = 0;

    constexpr RangeInteger() = default;
    constexpr RangeInteger(int min_, int max_) : min(min_), max(max_) {}

    /// Uniform in [min, max); equal (or reversed) ends give min.
    int GetRandomInRange() const { return engine::Random::Range(min, max); }
};

} // namespace Zubaris::Utilities
