#include "world/EngineNavMeshBackend.h"

#include "engine/log/Log.h"

// Until the engine's navigation is on this branch, builds only report themselves done.
struct EngineNavMeshBackend::State {};

EngineNavMeshBackend::EngineNavMeshBackend() : _state(std::make_unique<State>()) {}
EngineNavMeshBackend::~EngineNavMeshBackend() = default;

void EngineNavMeshBackend::Configure(const NavMeshBuildSettings&) {}

bool EngineNavMeshBackend::BuildLiveSync(std::vector<NavMeshBuildSource>, const engine::Bounds&) { return true; }

void EngineNavMeshBackend::BuildLiveAsync(std::vector<NavMeshBuildSource>, const engine::Bounds&, Completion onApplied) {
    if (onApplied) onApplied(true);
}

bool EngineNavMeshBackend::BuildExtraSync(std::vector<NavMeshBuildSource>, const engine::Bounds&) { return true; }

void EngineNavMeshBackend::ClearExtra() {}
