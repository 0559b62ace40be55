/*
 * Passes the builder's requests on to the engine's navigation system and turns the outcome of each
 * build into a plain success flag. Configure has to come before the first build, because every
 * build reads the settings stored in the state. The handle of the one extra mesh lives there too,
 * so that it can be removed later.
 */
#include "world/EngineNavMeshBackend.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"

struct EngineNavMeshBackend::State {
    engine::NavMeshBuildSettings settings;
    engine::NavMeshDataHandle extra;
};

EngineNavMeshBackend::EngineNavMeshBackend() : _state(std::make_unique<State>()) {}
// Defined here, where State is complete: the unique_ptr in the header could not delete a type that
// is only declared.
EngineNavMeshBackend::~EngineNavMeshBackend() = default;

namespace {
engine::NavigationSystem& Navigation() { return engine::Runtime::Current().GetSystem<engine::NavigationSystem>(); }
} // namespace

void EngineNavMeshBackend::Configure(const engine::NavMeshBuildSettings& settings) { _state->settings = settings; }

bool EngineNavMeshBackend::BuildLiveSync(std::vector<engine::NavMeshBuildSource> sources, const engine::Bounds& bounds) {
    return Navigation().BuildSync(sources, bounds, _state->settings);
}

void EngineNavMeshBackend::BuildLiveAsync(std::vector<engine::NavMeshBuildSource> sources, const engine::Bounds& bounds,
                                          Completion onApplied) {
    std::shared_ptr<engine::NavMeshBuildOperation> operation =
        Navigation().BuildAsync(std::move(sources), bounds, _state->settings);
    // The action is captured by value because the operation may finish long after this call has
    // returned.
    auto report = [onApplied](engine::NavMeshBuildOperation& done) {
        // A superseded build is the newer build's business: nothing of it reached the mesh.
        if (done.Status() == engine::NavMeshBuildStatus::Superseded || !onApplied) return;
        onApplied(done.WasApplied());
    };
    // An operation refused at once is done before anyone could subscribe.
    if (operation->IsDone()) {
        report(*operation);
        return;
    }
    operation->Completed.Subscribe(report);
}

bool EngineNavMeshBackend::BuildExtraSync(std::vector<engine::NavMeshBuildSource> sources, const engine::Bounds& bounds) {
    // The old mesh goes first: overwriting its handle would leave it in the navigation system with
    // no way to remove it.
    ClearExtra();
    _state->extra = Navigation().AddNavMeshData(sources, bounds, _state->settings);
    return _state->extra.IsValid();
}

void EngineNavMeshBackend::ClearExtra() {
    if (!_state->extra.IsValid()) return;
    Navigation().RemoveNavMeshData(_state->extra);
    _state->extra = {};
}
