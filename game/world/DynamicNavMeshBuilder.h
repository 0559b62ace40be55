#pragma once
// Keeps the live navigation mesh in step with the nine loaded areas: synchronously at start-up and
// after teleports, asynchronously while the squad walks. Also builds one extra mesh around a far area
// for camera pans.
//
// Only the newest rebuild counts: a synchronous build or a later asynchronous one makes every earlier
// asynchronous build stale, so a late worker can neither overwrite the newer mesh nor run its (older)
// completion action.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "world/NavMeshBackend.h"
#include "world/NavMeshGroundArea.h"

class EnvironmentArea;

class DynamicNavMeshBuilder : public engine::Component {
public:
    static constexpr int SlotCount = 9;
    using AreaBlock = std::array<engine::Handle<EnvironmentArea>, SlotCount>;

    /// Build settings of the default agent (from the world content).
    engine::NavMeshBuildSettings settings;

    /// Uses this navigation (tests pass a scripted one). Without one, Initialize takes the engine's.
    void SetBackend(std::shared_ptr<NavMeshBackend> backend) { _backend = std::move(backend); }
    NavMeshBackend* Backend() const { return _backend.get(); }

    void Initialize();
    /// Rebuilds the live mesh from the grounds of the block's areas (empty slots add nothing) and runs
    /// `onBuilt` once that mesh is live: before returning for a synchronous build, on the main thread
    /// later for an asynchronous one, and never when a newer build came first.
    void UpdatePieces(const AreaBlock& areas, bool async, std::function<void()> onBuilt);
    /// An asynchronous rebuild is running whose result is still to be applied.
    bool IsBusy() const { return _pendingGeneration != 0; }

    /// Builds the extra mesh for a ground outside the block; false (and nothing done) for one of the
    /// nine current grounds. A second extra build replaces the first one's mesh.
    bool BuildExtraArea(NavMeshGroundArea& navMeshArea);
    void ClearExtraArea();
    bool HasExtraArea() const { return _extraBuilt; }

    /// What the last rebuild used (kept for inspection and tests).
    const std::vector<engine::NavMeshBuildSource>& AllSources() const { return _allSources; }
    const engine::Bounds& BuildBounds() const { return _bounds; }
    /// How many live meshes went live (synchronous builds and applied asynchronous ones; stale and failed
    /// builds do not count).
    int LiveBuildCount() const { return _liveBuilds; }

private:
    void Rebuild(bool async, std::function<void()> onBuilt);
    void CalculateSourcesAndBounds();
    void OnAsyncBuildApplied(uint64_t generation, bool built);

    std::shared_ptr<NavMeshBackend> _backend;
    std::array<engine::Handle<NavMeshGroundArea>, SlotCount> _areas;
    std::vector<engine::NavMeshBuildSource> _allSources;
    engine::Bounds _bounds;
    std::function<void()> _buildCompleted;
    uint64_t _generation = 0;         // of the newest rebuild, of either kind
    uint64_t _pendingGeneration = 0;  // of the newest asynchronous rebuild not yet applied, or 0
    int _liveBuilds = 0;
    bool _extraBuilt = false;
    bool _initialized = false;
};
