/*
 * Gathers the build sources and bounds of the stored grounds, hands them to a backend and counts
 * the meshes that went live. UpdatePieces stores the grounds and calls Rebuild, which refills the
 * shared sources and bounds, then either builds at once or leaves the rest to OnAsyncBuildApplied.
 * Generation numbers tie an asynchronous report to its rebuild. The extra mesh takes a path of its
 * own that leaves sources, bounds and generations alone.
 */
#include "world/DynamicNavMeshBuilder.h"

#include "engine/log/Log.h"
#include "world/EngineNavMeshBackend.h"
#include "world/EnvironmentArea.h"

void DynamicNavMeshBuilder::Initialize() {
    if (_initialized) return;
    _initialized = true;
    if (!_backend) _backend = std::make_shared<EngineNavMeshBackend>();
    _backend->Configure(settings);
    _allSources.reserve(64);
}

void DynamicNavMeshBuilder::UpdatePieces(const AreaBlock& areas, bool async, std::function<void()> onBuilt) {
    for (int slot = 0; slot < SlotCount; ++slot) {
        EnvironmentArea* area = areas[static_cast<size_t>(slot)].Get();
        _areas[static_cast<size_t>(slot)] = area != nullptr ? area->navMeshGroundArea : engine::Handle<NavMeshGroundArea>();
    }
    Rebuild(async, std::move(onBuilt));
}

void DynamicNavMeshBuilder::Rebuild(bool async, std::function<void()> onBuilt) {
    if (!_initialized) Initialize();
    _allSources.clear();
    CalculateSourcesAndBounds();
    // Counting starts at 1, which keeps 0 free to mean that nothing is pending. If build 5 runs
    // asynchronously and a synchronous build then takes 6, the pending number becomes 0 and the
    // late report of 5 matches nothing.
    uint64_t generation = ++_generation;
    if (async) {
        // Number and action are stored before the backend is called, because a backend may report
        // before BuildLiveAsync returns.
        _pendingGeneration = generation;
        _buildCompleted = std::move(onBuilt);
        engine::Handle<DynamicNavMeshBuilder> self(this);
        // The worker gets its own copy of the sources: the next rebuild refills _allSources at once.
        _backend->BuildLiveAsync(_allSources, _bounds, [self, generation](bool built) {
            if (DynamicNavMeshBuilder* builder = self.Get()) builder->OnAsyncBuildApplied(generation, built);
        });
        return;
    }
    // A synchronous build makes every running asynchronous one stale: its completion must not run.
    _pendingGeneration = 0;
    _buildCompleted = nullptr;
    if (_backend->BuildLiveSync(_allSources, _bounds))
        ++_liveBuilds;
    else
        engine::Log::Warning("DynamicNavMeshBuilder: the navigation mesh could not be built; the old one stays");
    if (onBuilt) onBuilt();
}

void DynamicNavMeshBuilder::OnAsyncBuildApplied(uint64_t generation, bool built) {
    // Only the newest asynchronous build, and only while no synchronous build has replaced it.
    if (generation != _pendingGeneration) return;
    _pendingGeneration = 0;
    if (built)
        ++_liveBuilds;
    else
        engine::Log::Warning("DynamicNavMeshBuilder: the navigation mesh could not be built; the old one stays");
    // The action is moved out and the members are reset before it runs, since it may start another
    // rebuild. Clearing _buildCompleted afterwards would wipe the action of that new rebuild.
    std::function<void()> completed = std::move(_buildCompleted);
    _buildCompleted = nullptr;
    if (completed) completed();
}

void DynamicNavMeshBuilder::CalculateSourcesAndBounds() {
    _bounds = engine::Bounds(engine::Vector3::Zero(), engine::Vector3::Zero());
    for (const auto& slot : _areas) {
        NavMeshGroundArea* ground = slot.Get();
        if (ground == nullptr) continue;
        ground->Initialize();
        _allSources.insert(_allSources.end(), ground->Sources().begin(), ground->Sources().end());
        _bounds.Encapsulate(ground->Bounds());
    }
    NavMeshGroundArea::SetVolumeHeight(_bounds);
}

bool DynamicNavMeshBuilder::BuildExtraArea(NavMeshGroundArea& navMeshArea) {
    if (!_initialized) Initialize();
    // A ground of the block is already part of the live mesh, so it is refused before an existing
    // extra mesh is touched.
    for (const auto& slot : _areas)
        if (slot.Get() == &navMeshArea) return false;
    // The extra mesh holds one area: a second pan build replaces the first instead of leaking it.
    if (_extraBuilt) ClearExtraArea();
    navMeshArea.Initialize();
    engine::Bounds volume(engine::Vector3::Zero(), engine::Vector3::Zero());
    volume.Encapsulate(navMeshArea.Bounds());
    NavMeshGroundArea::SetVolumeHeight(volume);
    if (!_backend->BuildExtraSync(navMeshArea.Sources(), volume))
        engine::Log::Warning("DynamicNavMeshBuilder: the extra navigation mesh could not be built");
    _extraBuilt = true;
    return true;
}

void DynamicNavMeshBuilder::ClearExtraArea() {
    if (!_extraBuilt || !_backend) return;
    _backend->ClearExtra();
    _extraBuilt = false;
}
