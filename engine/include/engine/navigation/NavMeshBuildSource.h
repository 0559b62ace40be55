#pragma once
// One piece of geometry for a navigation build: a triangle mesh or a box, placed by a matrix, with
// an area type. The mesh data is shared and immutable, so a source list can be copied cheaply and
// handed to the build worker without anyone changing it underneath.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

struct NavMeshSourceMesh {
    std::vector<Vector3> vertices;  ///< local space
    std::vector<int32_t> indices;   ///< three per triangle
};

struct NavMeshBuildSource {
    enum class Shape { Mesh, Box };

    /// Area types: 0 walkable, 1 not walkable (a solid obstacle), 2-62 walkable areas of their own.
    static constexpr int WalkableArea = 0;
    static constexpr int NotWalkableArea = 1;

    Shape shape = Shape::Box;
    Matrix4x4 transform;                              ///< local to world
    Vector3 size{1, 1, 1};                            ///< box edge lengths in local space
    std::shared_ptr<const NavMeshSourceMesh> mesh;    ///< for Shape::Mesh
    int area = WalkableArea;

    static NavMeshBuildSource Box(Vector3 size, const Matrix4x4& transform, int area = WalkableArea);
    static NavMeshBuildSource Mesh(std::shared_ptr<const NavMeshSourceMesh> mesh, const Matrix4x4& transform,
                                   int area = WalkableArea);
    static NavMeshBuildSource Mesh(std::vector<Vector3> vertices, std::vector<int32_t> indices,
                                   const Matrix4x4& transform, int area = WalkableArea);
};

} // namespace engine
