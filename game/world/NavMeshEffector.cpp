/*
 * Turns one object into a navigation build source and a matching world box. Both methods branch on
 * the same shape, so the source and its box stay in step.
 */
#include "world/NavMeshEffector.h"

#include "engine/core/Transform.h"

namespace {

engine::Bounds MeshWorldBounds(const engine::NavMeshSourceMesh& mesh, const engine::Matrix4x4& localToWorld) {
    // Starting from a real vertex keeps the world origin out of the box; a mesh without vertices
    // gives a zero-size box at the matrix's own position.
    engine::Bounds bounds(localToWorld.MultiplyPoint3x4(mesh.vertices.empty() ? engine::Vector3::Zero() : mesh.vertices.front()),
                          engine::Vector3::Zero());
    for (const engine::Vector3& v : mesh.vertices) bounds.Encapsulate(localToWorld.MultiplyPoint3x4(v));
    return bounds;
}

} // namespace

const engine::Transform& NavMeshEffector::HolderTransform() const {
    if (engine::GameObject* holder = meshHolder.Get()) return holder->GetTransform();
    return GetTransform();
}

engine::NavMeshBuildSource NavMeshEffector::GetNavMeshBuildSource() const {
    if (buildSourceShape == engine::NavMeshBuildSource::Shape::Mesh)
        return engine::NavMeshBuildSource::Mesh(mesh, HolderTransform().LocalToWorldMatrix(), area);
    return engine::NavMeshBuildSource::Box(size, GetTransform().LocalToWorldMatrix(), area);
}

engine::Bounds NavMeshEffector::GetBounds() const {
    if (buildSourceShape == engine::NavMeshBuildSource::Shape::Mesh) {
        const engine::Transform& holder = HolderTransform();
        engine::Bounds bounds = mesh ? MeshWorldBounds(*mesh, holder.LocalToWorldMatrix())
                                     : engine::Bounds(holder.Position(), engine::Vector3::Zero());
        // Extents are half sizes, so adding 1 makes the box 2 taller in all and gives flat ground
        // some height.
        bounds.extents.y += 1.0f;
        return bounds;
    }
    return engine::Bounds(GetTransform().Position(), size);
}
