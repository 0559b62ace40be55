#pragma once
// Navigation geometry shared by the navigation tests and benchmarks: walkable ground slabs with
// their tops at y = 0 and solid box obstacles standing on them.
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshBuildSource.h"

namespace navscenario {

using engine::Bounds;
using engine::Matrix4x4;
using engine::NavMeshBuildSource;
using engine::Quaternion;
using engine::Vector3;

inline NavMeshBuildSource Ground(Vector3 center, float sizeX, float sizeZ) {
    return NavMeshBuildSource::Box({sizeX, 1.0f, sizeZ}, Matrix4x4::Translate({center.x, -0.5f, center.z}));
}

inline NavMeshBuildSource Obstacle(Vector3 center, Vector3 size, float yawDegrees = 0.0f) {
    return NavMeshBuildSource::Box(size,
                                   Matrix4x4::TRS({center.x, size.y * 0.5f, center.z}, Quaternion::Euler(0, yawDegrees, 0),
                                                  {1, 1, 1}),
                                   NavMeshBuildSource::NotWalkableArea);
}

/// The volume the game builds in: the sources' ground footprint, 20 high about y = 0.
inline Bounds Volume(Vector3 center, float sizeX, float sizeZ) { return Bounds(center, {sizeX, 20.0f, sizeZ}); }

/// The nine loaded areas of the world (a 3 x 3 block of areas about 53 m across, 160 m in all),
/// each with its ground slab, and `obstacles` rocks and trees spread over it from a fixed seed.
struct Block {
    std::vector<NavMeshBuildSource> sources;
    Bounds bounds;
};

inline Block NineAreas(int obstacles = 300, uint32_t seed = 12345u) {
    Block b;
    const float area = 160.0f / 3.0f;
    for (int z = -1; z <= 1; ++z)
        for (int x = -1; x <= 1; ++x) b.sources.push_back(Ground({x * area, 0, z * area}, area, area));
    uint32_t state = seed;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < obstacles; ++i) {
        Vector3 c{(next() - 0.5f) * 150.0f, 0.0f, (next() - 0.5f) * 150.0f};
        Vector3 size{1.0f + next() * 2.5f, 1.5f + next() * 2.0f, 1.0f + next() * 2.5f};
        b.sources.push_back(Obstacle(c, size, next() * 90.0f));
    }
    b.bounds = Volume({0, 0, 0}, 160.0f, 160.0f);
    return b;
}

} // namespace navscenario
