#pragma once
// The navigation system as the world's mesh builder sees it: one live mesh rebuilt from sources, and
// one extra mesh for a camera pan. The builder hands over copies, so a build running on a worker never
// reads lists the main thread refills.
//
// Ordering contract: every build request (synchronous or not) supersedes every earlier one. A
// superseded asynchronous build is never applied to the live mesh, even when its worker finishes after
// the newer request; its callback may or may not run. The newest asynchronous build's callback runs
// once, on the main thread, after its result replaced the live mesh (`built` false when the build
// failed and the live mesh was left as it was).
#include <functional>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"

class NavMeshBackend {
public:
    using Completion = std::function<void(bool built)>;

    virtual ~NavMeshBackend() = default;

    /// Settings of the default agent for every later build.
    virtual void Configure(const engine::NavMeshBuildSettings& settings) = 0;
    /// Replaces the live mesh before returning. False when the build failed (the old mesh stays).
    virtual bool BuildLiveSync(std::vector<engine::NavMeshBuildSource> sources, const engine::Bounds& bounds) = 0;
    /// Starts a rebuild of the live mesh; see the ordering contract above.
    virtual void BuildLiveAsync(std::vector<engine::NavMeshBuildSource> sources, const engine::Bounds& bounds,
                                Completion onApplied) = 0;
    /// Builds the extra mesh now, replacing the previous extra mesh if there is one.
    virtual bool BuildExtraSync(std::vector<engine::NavMeshBuildSource> sources, const engine::Bounds& bounds) = 0;
    /// Removes the extra mesh (nothing when there is none).
    virtual void ClearExtra() = 0;
};
