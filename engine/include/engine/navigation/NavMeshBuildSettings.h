#pragma once
// How a navigation mesh is built for one kind of agent. Every build of the live mesh and of extra
// data must use the same cell size and tile size (they share one tile grid anchored at the origin).
#include <string>

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;   ///< [Units: m] [Limit: > 0] kept clear of walls and obstacles
    float agentHeight = 2.0f;   ///< [Units: m] [Limit: > 0] headroom needed
    float maxSlope = 45.0f;     ///< [Units: degrees] [Limit: 0..89] steepest walkable ground
    float stepHeight = 0.4f;    ///< [Units: m] [Limit: >= 0] ledges the agent steps up
    float cellSize = 0.3f;      ///< [Units: m] [Limit: > 0] horizontal resolution
    float cellHeight = 0.2f;    ///< [Units: m] [Limit: > 0] vertical resolution
    int tileSize = 64;          ///< [Units: cells] [Limit: 16..256] edge of one tile

    /// Empty when the settings can be built with, else what is wrong.
    std::string Validate() const;
    float TileWorldSize() const { return cellSize * static_cast<float>(tileSize); }
};

} // namespace engine
