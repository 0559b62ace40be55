#pragma once
// The navigation facility of a runtime: one navigation mesh made of tiles (the live mesh plus any
// extra data added beside it), the queries on it, and the crowd that moves every NavMeshAgent.
// Reach it with Runtime::Current().GetSystem<NavigationSystem>().
//
// Builds. BuildSync and BuildAsync rebuild the live mesh from sources inside a volume. Every build
// gets the next generation number and only the newest one is ever applied: starting a build (either
// kind) supersedes every older asynchronous build still pending, whose result is then thrown away.
// Asynchronous builds run on one worker thread on copies of their inputs; a finished one is put in
// place on the main thread, in Update (or in CompletePendingBuilds), before the crowd moves. After
// every change of the mesh each enabled agent is put back on it where it stands and keeps its
// destination; the paths are asked for again ten agents a frame (meanwhile PathPending()).
//
// Extra data (AddNavMeshData) is built synchronously and lives beside the live mesh, surviving its
// rebuilds, until RemoveNavMeshData. It must use the live mesh's cell size and tile size.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Bounds.h"
#include "engine/navigation/CrowdDetailSettings.h"
#include "engine/navigation/NavMeshBuildOperation.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshDataHandle.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavMeshAgent;

class NavigationSystem : public EngineSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    int Order() const override { return 10; }
    /// Applies a finished asynchronous build, raises completions, then moves the crowd.
    void Update() override;
    /// The mesh belongs to the scene: everything is dropped and pending builds are superseded.
    void OnSceneUnloading() override;

    /// Builds and applies at once. False (logged, live mesh unchanged) on bad settings or volume.
    bool BuildSync(const std::vector<NavMeshBuildSource>& sources, const Bounds& bounds,
                   const NavMeshBuildSettings& settings);
    /// Starts a build on the worker; never null. Bad inputs give an operation already Failed.
    std::shared_ptr<NavMeshBuildOperation> BuildAsync(std::vector<NavMeshBuildSource> sources, const Bounds& bounds,
                                                      const NavMeshBuildSettings& settings);
    /// True while an asynchronous build is pending (not yet done).
    bool IsBusy() const;
    /// Waits for the worker and applies its newest result now, raising completions (tests, loading).
    void CompletePendingBuilds();
    /// Runs that must repeat exactly (headless): asynchronous builds are put in place on the frame `frames`
    /// frames after the first still pending one started, waiting for the worker then if needed, instead of on
    /// whichever frame the worker finishes. 0, the default, puts them in place as soon as they are done.
    void SetFixedApplyFrames(int frames);
    /// Threads one build may use, the worker (or the caller of a synchronous build) included; 0, the
    /// default, takes up to four beside the main thread, or half the cores of a larger machine (at
    /// most six); more than 16 counts as 16. Counts from the next build started. The mesh does not
    /// depend on it.
    void SetBuildThreads(int threads);
    int BuildThreads() const;
    uint64_t LatestGeneration() const;
    /// Generation of the build whose mesh is live (0: none yet).
    uint64_t AppliedGeneration() const;

    /// Builds extra data at once and adds it; an invalid handle (logged) on failure.
    NavMeshDataHandle AddNavMeshData(const std::vector<NavMeshBuildSource>& sources, const Bounds& bounds,
                                     const NavMeshBuildSettings& settings);
    /// Removes extra data and frees it; false for an unknown or already removed handle.
    bool RemoveNavMeshData(NavMeshDataHandle handle);
    int ExtraDataCount() const;
    /// Drops the live mesh and every extra data (agents go off the mesh).
    void Clear();

    bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) const;
    bool CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path) const;
    bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit) const;

    bool HasNavMesh() const;
    /// Tiles and polygons of the whole mesh (live plus extra).
    int TileCount() const;
    int PolygonCount() const;
    /// The widest agent radius the game will use: crowds are made at least this wide, so an agent up to
    /// it joining later never makes the crowd start over (which puts every agent back on the mesh).
    void SetWidestAgentRadius(float radius);
    /// How much steering work agents get by their distance from the focus (see CrowdDetailSettings).
    /// Invalid settings are refused (false, logged; the old ones stay).
    bool SetCrowdDetail(const CrowdDetailSettings& settings);
    const CrowdDetailSettings& CrowdDetail() const;
    /// The point the agents' distances are measured from (the squad's); until one is set, and after
    /// ClearDetailFocus, every agent gets full quality.
    void SetDetailFocus(Vector3 point);
    void ClearDetailFocus();
    /// The index of the tier an agent at `point` is in now; -1 when every agent gets full quality.
    int DetailTierAt(Vector3 point) const;
    /// An agent with nowhere to go that stood still on its last step, with no agent but others like it
    /// within reach, is left out of the crowd's step (its walls, path checks and move along the mesh) until
    /// one comes near, gets orders or is changed: the others still meet it, collide with it and steer round
    /// it, and it moves as it would if stepped (not at all). On by default; off for comparisons.
    void SetIdleAgentsRest(bool rest);
    /// The agents left out so on the last update.
    int IdleAgentsResting() const;
    /// Agents enabled, and those of them standing on the mesh.
    int AgentCount() const;
    int AgentsOnMesh() const;

private:
    friend class NavMeshAgent;
    struct Impl;
    void RegisterAgent(NavMeshAgent& agent);
    void UnregisterAgent(NavMeshAgent& agent);
    bool AgentSetDestination(NavMeshAgent& agent, Vector3 target);
    bool AgentWarp(NavMeshAgent& agent, Vector3 position, Vector3& placedAt);
    void AgentResetPath(NavMeshAgent& agent);
    /// Aborts when the state the agent keeps is not what its crowd agent says now (debug builds' check).
    void CheckAgentState(const NavMeshAgent& agent) const;
    float AgentRemainingDistance(const NavMeshAgent& agent) const;
    void AgentRadiusChanged(NavMeshAgent& agent);

    std::unique_ptr<Impl> _impl;
};

} // namespace engine
