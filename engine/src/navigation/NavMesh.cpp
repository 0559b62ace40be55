/*
 * Forwards navigation queries unchanged to the current runtime's NavigationSystem and returns its
 * answers.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Runtime.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {
namespace {
// Looked up on each call rather than cached, so queries follow whichever runtime is current.
NavigationSystem& System() { return Runtime::Current().GetSystem<NavigationSystem>(); }
} // namespace

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) {
    return System().SamplePosition(point, maxDistance, hit);
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path) {
    return System().CalculatePath(source, target, path);
}

bool NavMesh::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit) { return System().Raycast(source, target, hit); }

} // namespace engine
