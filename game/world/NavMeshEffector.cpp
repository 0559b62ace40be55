#include "world/NavMeshEffector.h"

#include "engine/core/Transform.h"

const engine::Transform& NavMeshEffector::HolderTransform() const {
    if (engine::GameObject* holder = meshHolder.Get()) return holder->GetTransform();
    return GetTransform();
}

NavMeshBuildSource NavMeshEffector::GetNavMeshBuildSource() const {
    NavMeshBuildSource source;
    source.shape = buildSourceShape;
    source.area = area;
    if (buildSourceShape == NavMeshBuildSourceShape::Mesh) {
        source.sourceObject = mesh;
        source.transform = HolderTransform().LocalToWorldMatrix();
    } else {
        source.size = size;
        source.transform = GetTransform().LocalToWorldMatrix();
    }
    return source;
}

engine::Bounds NavMeshEffector::GetBounds() const {
    if (buildSourceShape == NavMeshBuildSourceShape::Mesh) {
        const engine::Transform& holder = HolderTransform();
        engine::Bounds bounds = mesh ? mesh->WorldBounds(holder.LocalToWorldMatrix())
                                     : engine::Bounds(holder.Position(), engine::Vector3::Zero());
        bounds.extents.y += 1.0f;
        return bounds;
    }
    return engine::Bounds(GetTransform().Position(), size);
}
