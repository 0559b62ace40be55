#pragma once
// One piece of walkable (or blocking) geometry handed to the navigation build: a triangle mesh or a box,
// placed by a matrix. Sources are plain values; mesh data is shared and never changed once made, so
// a build running on a worker can keep its own copy of the list safely.
#include <memory>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "world/NavSourceMesh.h"

enum class NavMeshBuildSourceShape { Mesh = 0, Box = 1 };

/// Navigation area types written into sources.
struct NavMeshArea {
    static constexpr int Walkable = 0;
    static constexpr int NotWalkable = 1;
};

struct NavMeshBuildSource {
    NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Box;
    engine::Matrix4x4 transform;                       ///< local to world
    engine::Vector3 size;                              ///< box size (box shape)
    std::shared_ptr<const NavSourceMesh> sourceObject; ///< mesh (mesh shape)
    int area = NavMeshArea::Walkable;

    bool IsWalkable() const { return area != NavMeshArea::NotWalkable; }
};
