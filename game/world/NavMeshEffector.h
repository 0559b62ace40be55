#pragma once
// Marks a ground piece (or a blocking prop) as a navigation build source: a box of `size` placed by
// the object's transform, or a triangle mesh placed by its holder's transform.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/navigation/NavMeshBuildSource.h"

class NavMeshEffector : public engine::Component {
public:
    engine::NavMeshBuildSource::Shape buildSourceShape = engine::NavMeshBuildSource::Shape::Box;
    /// The mesh of the mesh shape, and the object that places it (this object when none is set).
    std::shared_ptr<const engine::NavMeshSourceMesh> mesh;
    engine::Handle<engine::GameObject> meshHolder;
    /// Box size for the box shape.
    engine::Vector3 size{1.0f, 1.0f, 1.0f};
    /// Navigation area type (walkable, not walkable, ...).
    int area = engine::NavMeshBuildSource::WalkableArea;

    engine::NavMeshBuildSource GetNavMeshBuildSource() const;
    /// Mesh shape: the mesh's world box grown by 1 above and 1 below. Box shape: `size` centred on the
    /// object (its rotation and scale are ignored).
    engine::Bounds GetBounds() const;

private:
    const engine::Transform& HolderTransform() const;
};
