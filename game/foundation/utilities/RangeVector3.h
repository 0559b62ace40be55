#pragma once
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"

namespace Zubaris::Utilities {

/// An editor-set box of vectors.
struct RangeVector3 {
    engine::Vector3 min;
    engine::Vector3 max;

    constexpr RangeVector3() = default;
    constexpr RangeVector3(engine::Vector3 min_, engine::Vector3 max_) : min(min_), max(max_) {}

    /// Three independent uniform picks, drawn x, y, z, each with both ends possible.
    engine::Vector3 GetRandomInRange() const {
        float x = engine::Random::Range(min.x, max.x);
        float y = engine::Random::Range(min.y, max.y);
        float z = engine::Random::Range(min.z, max.z);
        return {x, y, z};
    }
};

} // namespace Zubaris::Utilities
