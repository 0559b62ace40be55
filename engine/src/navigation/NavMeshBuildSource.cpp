/*
 * Factories that describe one piece of navigation build input, a box or a triangle mesh, with its
 * transform and area.
 */
#include "engine/navigation/NavMeshBuildSource.h"

namespace engine {

NavMeshBuildSource NavMeshBuildSource::Box(Vector3 size, const Matrix4x4& transform, int area) {
    NavMeshBuildSource s;
    s.shape = Shape::Box;
    s.size = size;
    s.transform = transform;
    s.area = area;
    return s;
}

NavMeshBuildSource NavMeshBuildSource::Mesh(std::shared_ptr<const NavMeshSourceMesh> mesh, const Matrix4x4& transform,
                                            int area) {
    NavMeshBuildSource s;
    s.shape = Shape::Mesh;
    // A null mesh is stored as it is; the builder skips such a source.
    s.mesh = std::move(mesh);
    s.transform = transform;
    s.area = area;
    return s;
}

NavMeshBuildSource NavMeshBuildSource::Mesh(std::vector<Vector3> vertices, std::vector<int32_t> indices,
                                            const Matrix4x4& transform, int area) {
    auto mesh = std::make_shared<NavMeshSourceMesh>();
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    // The geometry becomes read-only here, and copies of the source share it instead of
    // duplicating the vertices.
    return Mesh(std::shared_ptr<const NavMeshSourceMesh>(std::move(mesh)), transform, area);
}

} // namespace engine
