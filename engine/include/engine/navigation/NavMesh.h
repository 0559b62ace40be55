#pragma once
// Queries on the current runtime's navigation mesh (the live mesh and every extra data together).
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavMesh {
public:
    /// The point of the mesh nearest to `point` within maxDistance (straight-line distance). False,
    /// with hit.hit false and the position left at `point`, when there is none.
    static bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit);
    /// A path from `source` to `target`, both taken to the nearest polygon first. True for a complete
    /// or partial path; false (status Invalid, no corners) when either end has no polygon near it.
    static bool CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path);
    /// Walks a straight line on the mesh from `source` towards `target`. True when a wall stops it
    /// first (hit.position is where), false when it gets through (hit.position is the target).
    static bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit);
};

} // namespace engine
