#pragma once
// Turns build sources into Detour tiles with Recast, tile by tile on one tile grid anchored at the
// world origin. Runs on any thread: it touches nothing but its inputs.
#include <DetourNavMesh.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"

namespace engine {

/// Detour tile data as built (freed with dtFree unless a mesh took ownership).
struct NavTile {
    int x = 0;
    int y = 0;
    unsigned char* data = nullptr;
    int size = 0;

    NavTile() = default;
    NavTile(const NavTile&) = delete;
    NavTile& operator=(const NavTile&) = delete;
    NavTile(NavTile&& o) noexcept { *this = std::move(o); }
    NavTile& operator=(NavTile&& o) noexcept;
    ~NavTile();
    /// Gives up ownership (the mesh frees it).
    unsigned char* Release();
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavBuildResult {
    std::vector<NavTile> tiles;
    std::string error;   // empty on success
    bool cancelled = false;
    int polygons = 0;
};

class NavMeshBuilder {
public:
    /// Most tiles one mesh holds (live and extra together) and most polygons one tile holds.
    static constexpr int MaxTiles = 2048;
    static constexpr int MaxPolysPerTile = 2048;
    /// Most threads one build uses, whatever it is asked for.
    static constexpr int MaxThreads = 16;

    /// Builds every tile touching `bounds` at the given Detour tile layer, on at most `threads`
    /// threads (the calling one included; 0 picks from the machine). Stops early (cancelled) once
    /// `latest` no longer equals `generation`; pass null to never stop.
    static NavBuildResult Build(const std::vector<NavMeshBuildSource>& sources, const Bounds& bounds,
                                const NavMeshBuildSettings& settings, int layer, int threads = 0,
                                const std::atomic<uint64_t>* latest = nullptr, uint64_t generation = 0);
    /// Threads a build uses when asked for `threads` (0: picked from the machine's cores).
    static int ThreadsFor(int threads);
    /// An empty mesh on the tile grid of these settings.
    static NavMeshPtr MakeMesh(const NavMeshBuildSettings& settings);
    /// Empty when the volume can be built, else what is wrong.
    static std::string CheckBounds(const Bounds& bounds, const NavMeshBuildSettings& settings);
};

} // namespace engine
