/*
 * Gathers the build sources below this object into one list and one enclosing box, once. The first
 * call freezes the result, even an empty one, so the effectors must be in place by then.
 */
#include "world/NavMeshGroundArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "world/NavMeshEffector.h"

void NavMeshGroundArea::SetVolumeHeight(engine::Bounds& bounds) { bounds.extents.y = VolumeHeight * 0.5f; }

void NavMeshGroundArea::Initialize() {
    if (_initialized) return;
    _initialized = true;
    std::vector<NavMeshEffector*> effectors = GetGameObject().GetComponentsInChildren<NavMeshEffector>(false);
    _sources.clear();
    _sources.reserve(effectors.size());
    _bounds = engine::Bounds();
    if (!effectors.empty()) _bounds = engine::Bounds(effectors.front()->GetTransform().Position(), engine::Vector3::Zero());
    for (const NavMeshEffector* effector : effectors) {
        _sources.push_back(effector->GetNavMeshBuildSource());
        _bounds.Encapsulate(effector->GetBounds());
    }
    // Set last, because encapsulating another box afterwards could change the height again.
    SetVolumeHeight(_bounds);
}
