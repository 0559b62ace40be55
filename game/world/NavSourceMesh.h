#pragma once
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

/// Triangles in the mesh's own space (three indices per triangle).
struct NavSourceMesh {
    std::vector<engine::Vector3> vertices;
    std::vector<int> indices;

    /// Box around the vertices after `localToWorld`.
    engine::Bounds WorldBounds(const engine::Matrix4x4& localToWorld) const;
};
