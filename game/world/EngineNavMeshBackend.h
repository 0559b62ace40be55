#pragma once
// The world's navigation over the engine's navigation system: the live mesh, its asynchronous
// rebuilds and the extra mesh of camera pans. The only place the world talks to that system.
#include <memory>

#include "world/NavMeshBackend.h"

class EngineNavMeshBackend : public NavMeshBackend {
public:
    EngineNavMeshBackend();
    ~EngineNavMeshBackend() override;

    void Configure(const engine::NavMeshBuildSettings& settings) override;
    bool BuildLiveSync(std::vector<engine::NavMeshBuildSource> sources, const engine::Bounds& bounds) override;
    void BuildLiveAsync(std::vector<engine::NavMeshBuildSource> sources, const engine::Bounds& bounds,
                        Completion onApplied) override;
    bool BuildExtraSync(std::vector<engine::NavMeshBuildSource> sources, const engine::Bounds& bounds) override;
    void ClearExtra() override;

private:
    struct State;
    std::unique_ptr<State> _state;
};
