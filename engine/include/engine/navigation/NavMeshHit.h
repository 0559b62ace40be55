#pragma once
#include "engine/math/Vector3.h"

namespace engine {

/// Result of a navigation-mesh sample or ray.
struct NavMeshHit {
    Vector3 position;   ///< the point found on the mesh
    Vector3 normal;     ///< for rays: the wall's normal where the ray stopped
    float distance = 0.0f;  ///< [Units: m] from the query point (or along the ray)
    bool hit = false;
};

} // namespace engine
