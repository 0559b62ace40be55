/*
 * Measures a path's length corner to corner.
 */
#include "engine/navigation/NavMeshPath.h"

namespace engine {

float NavMeshPath::Length() const {
    float sum = 0.0f;
    // Fewer than two corners give 0.
    for (size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
    return sum;
}

} // namespace engine
