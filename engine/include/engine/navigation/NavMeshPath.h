#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshPathStatus {
    Complete,  ///< reaches the target
    Partial,   ///< ends at the reachable point nearest to the target
    Invalid,   ///< no path (start or end not on the mesh)
};

/// A path as the corners an agent walks through, start and end included.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;

    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
    /// Sum of the legs. [Units: m]
    float Length() const;
};

} // namespace engine
