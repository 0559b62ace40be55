#include "engine/navigation/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "navigation/NavMeshBuilder.h"

namespace engine {
namespace {

constexpr int kQueryNodes = 4096;
constexpr int kMaxPath = 256;
// Room for every agent of a walk through the world (some 150), so that the crowd is not made again
// in the middle of one.
constexpr int kFirstCrowdCapacity = 256;
constexpr unsigned short kWalkFlag = 1;
// An agent this close to the end of its path is put on it (the crowd only ever slows down towards it).
constexpr float kArriveDistance = 0.05f;
constexpr Vector3 kNearHalfExtents{0.5f, 2.0f, 0.5f};
// After the crowd is remade, agents ask for their paths again this many a frame: each first search
// costs the crowd a short path search and the walls about the agent (some 15 microseconds), and a
// hundred at once would make one long frame.
constexpr int kRetargetsPerFrame = 10;
// The corners a remaining distance is first worked out with; only longer paths are walked whole.
constexpr int kNearCorners = 8;
// An agent placed on a new mesh may take the worker's lookup if it has moved less than this since the
// build started (and still stands over the polygon the worker found).
constexpr float kReuseDistance = 1.0f;
constexpr float kReuseHeight = 0.5f;
// The crowd's sampling patterns for avoidance.
constexpr unsigned char kFullAvoidance = 0;
constexpr unsigned char kLightAvoidance = 1;
// Their divisions of the circle. Detour's adaptive pattern leaves one sample unset when the number of
// divisions is even and then scores whatever the stack held there, so that the same step could steer
// differently from one run to the next.
constexpr unsigned char kFullDivisions = 5;
constexpr unsigned char kLightDivisions = 3;
static_assert(kFullDivisions % 2 == 1 && kLightDivisions % 2 == 1, "an even pattern reads an unset sample");
// The crowd looks up the walls about an agent again once it is this share of its look range away from
// where it last did.
constexpr float kWallRefreshShare = 0.25f;
// What happened to an agent's transform this frame before the crowd moved: nothing since the agent noted
// it, turned or scaled by something else, or moved by something else (then followed, warp-like).
constexpr char kUntouched = 0;
constexpr char kTurned = 1;
constexpr char kMoved = 2;
// An idle agent rests while no agent that may move comes within this much of touching it, besides the way
// that agent can go in a frame at its top speed (a push by a third agent stays within it).
constexpr float kIdleRestMargin = 0.5f;
// This frame's step of an agent resting idle (see ResolveIdleRest), beside 0 (rested far out) and the rest.
constexpr float kRestsIdle = -1.0f;
// Whether an agent may rest idle this frame.
constexpr char kNoRest = 0;
constexpr char kMayRest = 1;
constexpr char kWoken = 2;

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool SameGrid(const NavMeshBuildSettings& a, const NavMeshBuildSettings& b) {
    return a.cellSize == b.cellSize && a.tileSize == b.tileSize;
}

// The point of the polygon nearest `p` within the box; false (ref 0) when there is none.
bool NearestOn(const dtNavMeshQuery& q, const dtQueryFilter& filter, Vector3 p, Vector3 halfExtents, dtPolyRef& ref,
               float* out) {
    ref = 0;
    if (!Finite(p)) return false;
    float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float pt[3] = {p.x, p.y, p.z};
    if (dtStatusFailed(q.findNearestPoly(pt, ext, &filter, &ref, out))) ref = 0;
    return ref != 0;
}

// Where an agent or a destination at `p` goes: near points are looked up in a small box first
// (the full reach costs many more polygons).
bool SnapOn(const dtNavMeshQuery& q, const dtQueryFilter& filter, Vector3 p, dtPolyRef& ref, float* out) {
    return NearestOn(q, filter, p, kNearHalfExtents, ref, out) ||
           NearestOn(q, filter, p, NavMeshAgent::SnapHalfExtents, ref, out);
}

struct SnappedPoint {
    dtPolyRef ref = 0;
    float point[3]{};
};

// Puts an agent in the crowd on the polygon nearest `at`; -1 when there is none within reach. The
// crowd looks in a small box about the point, which finds most agents (they stand on the mesh) with
// one query; the rest search their full reach.
int AddToCrowd(dtCrowd& crowd, const dtNavMeshQuery& q, const dtQueryFilter& filter, Vector3 at,
               const dtCrowdAgentParams& params) {
    if (!Finite(at)) return -1;
    float p[3] = {at.x, at.y, at.z};
    int idx = crowd.addAgent(p, &params);
    if (idx < 0 || crowd.getAgent(idx)->state == DT_CROWDAGENT_STATE_WALKING) return idx;
    crowd.removeAgent(idx);
    dtPolyRef ref;
    float nearest[3];
    if (!SnapOn(q, filter, at, ref, nearest)) return -1;
    return crowd.addAgent(nearest, &params);
}

// How far about it an agent with a path looks for other agents and walls (its avoidance and
// separation), and one going nowhere: only as far as an agent that can touch it, since it needs
// neither and the neighbour lookups cost by the area searched.
float LookRange(float radius) { return radius * 8.0f; }
float IdleRange(float radius, float crowdRadius) { return radius + crowdRadius + 0.5f; }

bool AtRest(const float* v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; }

bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
           a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
           a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
           a.queryFilterType == b.queryFilterType && a.userData == b.userData;
}

// What a remaining distance depends on: where the agent stands, where its path ends and the
// polygons it goes through. Never 0.
uint64_t DistanceKey(const dtCrowdAgent& ag, uint64_t meshVersion) {
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    auto mixFloats = [&mix](const float* f) {
        for (int i = 0; i < 3; ++i) {
            uint32_t bits;
            std::memcpy(&bits, &f[i], sizeof bits);
            mix(bits);
        }
    };
    const dtPathCorridor& c = ag.corridor;
    mix(meshVersion);
    mixFloats(ag.npos);
    mixFloats(c.getTarget());
    mix(static_cast<uint64_t>(c.getPathCount()));
    for (int i = 0; i < c.getPathCount(); ++i) mix(c.getPath()[i]);
    return h == 0 ? 1 : h;
}

struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdDeleter>;

// The size a crowd is made with: room for every agent, and the widest agent's radius.
struct CrowdShape {
    int capacity = 0;
    float radius = 0.0f;
    bool operator==(const CrowdShape&) const = default;
};

// A crowd over `mesh`, set up as every crowd of the system is. Touches nothing but the crowd, so
// the worker can make the next mesh's crowd while the main thread still uses the live one.
CrowdPtr MakeCrowd(const CrowdShape& shape, dtNavMesh* mesh) {
    CrowdPtr crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(shape.capacity, shape.radius, mesh)) return nullptr;
    dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
    // A light sampling pattern: agents here walk on open ground in small groups.
    oa.adaptiveDivs = kFullDivisions;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(kFullAvoidance, &oa);
    // Lighter still, for agents far from the focus: under half the samples.
    oa.adaptiveDivs = kLightDivisions;
    oa.adaptiveRings = 1;
    crowd->setObstacleAvoidanceParams(kLightAvoidance, &oa);
    crowd->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
    crowd->getEditableFilter(0)->setExcludeFlags(0);
    return crowd;
}

// Nearest polygon point by true distance among every polygon in a box.
class NearestInBox : public dtPolyQuery {
public:
    NearestInBox(const dtNavMeshQuery& q, const float* point) : _q(q), _point(point) {}
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(_q.closestPointOnPoly(refs[i], _point, closest, nullptr))) continue;
            float d = dtVdistSqr(closest, _point);
            if (d < bestDistSq) {
                bestDistSq = d;
                best = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }
    dtPolyRef best = 0;
    float bestDistSq = 3.4e38f;
    float bestPoint[3]{};

private:
    const dtNavMeshQuery& _q;
    const float* _point;
};

} // namespace

struct NavigationSystem::Impl {
    struct Job {
        uint64_t generation = 0;
        std::vector<NavMeshBuildSource> sources;
        Bounds bounds;
        NavMeshBuildSettings settings;
        int threads = 0;
        CrowdShape crowd;  // of the crowd to make ready for the new mesh
        // Every agent's destination when the build started (NaN for none), in the agents' order.
        std::vector<Vector3> destinations;
        // And every agent's position and radius then.
        std::vector<Vector3> positions;
        std::vector<float> radii;
    };
    struct Done {
        uint64_t generation = 0;
        NavMeshBuildSettings settings;
        NavMeshPtr mesh;
        CrowdPtr crowd;  // over `mesh`, made with the job's crowd shape (null if that failed)
        CrowdShape crowdShape;
        // The job's destinations and where each lands on `mesh` (before any extra data joins it).
        std::vector<Vector3> destinations;
        std::vector<SnappedPoint> snapped;
        // The job's agents put in `crowd` where they stood, with the walls about them looked up, in the
        // agents' order (-1: no polygon within reach).
        std::vector<Vector3> positions;
        std::vector<int> placed;
        std::string error;
        bool cancelled = false;
        double seconds = 0.0;
    };
    struct Extra {
        uint32_t id = 0;
        int layer = 0;
        std::vector<NavTile> tiles;  // owned here; the mesh only points at them
    };

    // The mesh and its queries (main thread).
    NavMeshPtr mesh;
    NavMeshBuildSettings meshSettings;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtQueryFilter filter;
    std::vector<Extra> extras;
    uint32_t nextExtraId = 1;

    // Builds.
    uint64_t latestGeneration = 0;
    uint64_t appliedGeneration = 0;
    int buildThreads = 0;
    // Fixed apply frames (0: off), and the frame the pending builds are put in place on (-1: none pending).
    int fixedApplyFrames = 0;
    int64_t applyOnFrame = -1;
    std::atomic<uint64_t> latestShared{0};
    std::vector<std::shared_ptr<NavMeshBuildOperation>> pending;
    std::vector<std::shared_ptr<NavMeshBuildOperation>> toRaise;

    // The worker.
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::optional<Job> job;
    std::vector<Done> done;
    // Replaced meshes and crowds, freed on the worker instead of in the main thread's frame.
    std::vector<NavMeshPtr> retiredMeshes;
    std::vector<CrowdPtr> retiredCrowds;
    bool running = false;
    bool stop = false;

    // The crowd.
    CrowdPtr crowd;
    bool crowdReady = false;
    int crowdCapacity = 0;  // never shrinks
    float crowdRadius = 0.0f;
    float widestRadius = 0.0f;  // the game's own floor for crowdRadius
    std::vector<NavMeshAgent*> agents;
    std::vector<char> movedThisFrame;
    // This frame's step of each agent, in the agents' order (see PaceStep), and the agents whose step was
    // scaled, with their own parameters.
    std::vector<float> stepScales;
    struct ScaledStep {
        int crowdIndex = 0;
        float scale = 1.0f;
        dtCrowdAgentParams params{};
    };
    std::vector<ScaledStep> scaledSteps;
    // Resting idle agents (see ResolveIdleRest): each agent's place before this frame's step and
    // whether it may rest (in the agents' order), the candidates, where every agent of the crowd stands (its
    // bodies, chained by ground cell from cellHeads), and the agents within the candidates' reach.
    bool idleRest = true;
    int idleResting = 0;
    float fastestAfterStep = 0.0f;  // the fastest agent after the last step (one slowing down may be over its top)
    std::vector<Vector3> stepFrom;
    std::vector<char> restOf;
    std::vector<int> restCandidates;
    struct Body {
        float x = 0.0f, z = 0.0f, radius = 0.0f;
        int agent = 0;
        int next = -1;
    };
    std::vector<Body> bodies;
    std::vector<int> cellHeads;
    std::vector<int> reachStart;
    std::vector<int> reachAgents;
    // Agents back on a new mesh whose destinations are still to be asked for, oldest first; an agent
    // is in it while its _retargetQueued is set.
    struct Retarget {
        NavMeshAgent* agent = nullptr;
        SnappedPoint target;  // where the destination lands, when the worker looked it up (else ref 0)
    };
    std::vector<Retarget> retargets;
    size_t nextRetarget = 0;
    // Counts the changes of the mesh (which may give old polygon ids to new polygons).
    uint64_t meshVersion = 0;
    // The level of detail of the crowd's work.
    CrowdDetailSettings detail;
    bool hasFocus = false;
    Vector3 focus;
    uint32_t crowdFrame = 0;  // counts the crowd's updates, for the tiers' intervals

    Impl() {
        filter.setIncludeFlags(kWalkFlag);
        filter.setExcludeFlags(0);
    }

    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stop = true;
            job.reset();
        }
        latestShared.store(~0ull);
        wake.notify_all();
        if (worker.joinable()) worker.join();
        for (NavMeshAgent* a : agents) {
            a->_crowdIndex = -1;
            a->_system = nullptr;
        }
        crowd.reset();
        dtFreeNavMeshQuery(query);
        RemoveExtrasFromMesh();
        mesh.reset();
    }

    // ---- building ------------------------------------------------------------------------------

    static NavMeshPtr Assemble(std::vector<NavTile>& tiles, const NavMeshBuildSettings& settings, std::string& error) {
        NavMeshPtr m = NavMeshBuilder::MakeMesh(settings);
        if (!m) {
            error = "Detour could not make a mesh";
            return nullptr;
        }
        for (NavTile& t : tiles) {
            if (dtStatusFailed(m->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
                error = "Detour refused a tile";
                return nullptr;
            }
            t.Release();
        }
        return m;
    }

    void WorkerLoop() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stop || job.has_value(); });
            if (stop) return;
            Job j = std::move(*job);
            job.reset();
            running = true;
            std::vector<NavMeshPtr> meshes;
            std::vector<CrowdPtr> crowds;
            meshes.swap(retiredMeshes);
            crowds.swap(retiredCrowds);
            lock.unlock();
            crowds.clear();
            meshes.clear();
            Done d;
            d.generation = j.generation;
            d.settings = j.settings;
            auto start = Clock::now();
            NavBuildResult r =
                NavMeshBuilder::Build(j.sources, j.bounds, j.settings, 0, j.threads, &latestShared, j.generation);
            d.cancelled = r.cancelled;
            d.error = r.error;
            if (!d.cancelled && d.error.empty()) d.mesh = Assemble(r.tiles, j.settings, d.error);
            if (d.mesh) {
                d.crowd = MakeCrowd(j.crowd, d.mesh.get());
                d.crowdShape = j.crowd;
                SnapDestinations(d.mesh.get(), j, d);
            }
            d.seconds = Seconds(start);
            lock.lock();
            running = false;
            done.push_back(std::move(d));
            idle.notify_all();
        }
    }

    // The agents' destinations and positions looked up on the new mesh here, with the walls about
    // each agent, so that putting the agents back on it costs the main thread little more than
    // taking the results.
    static void SnapDestinations(const dtNavMesh* fresh, Job& j, Done& d) {
        if (j.destinations.empty() && j.positions.empty()) return;
        std::unique_ptr<dtNavMeshQuery, QueryDeleter> q(dtAllocNavMeshQuery());
        if (!q || dtStatusFailed(q->init(fresh, 64))) return;
        dtQueryFilter walkable;
        walkable.setIncludeFlags(kWalkFlag);
        walkable.setExcludeFlags(0);
        d.snapped.resize(j.destinations.size());
        for (size_t i = 0; i < j.destinations.size(); ++i)
            SnapOn(*q, walkable, j.destinations[i], d.snapped[i].ref, d.snapped[i].point);
        d.destinations = std::move(j.destinations);
        if (!d.crowd) return;
        // As the agents join a new crowd, going nowhere until their paths are asked for again.
        d.placed.assign(j.positions.size(), -1);
        for (size_t i = 0; i < j.positions.size(); ++i) {
            dtCrowdAgentParams p{};
            p.radius = j.radii[i];
            p.height = 1.0f;
            p.collisionQueryRange = IdleRange(j.radii[i], j.crowd.radius);
            int idx = AddToCrowd(*d.crowd, *q, walkable, j.positions[i], p);
            if (idx < 0) continue;
            dtCrowdAgent* ag = d.crowd->getEditableAgent(idx);
            ag->boundary.update(ag->corridor.getFirstPoly(), ag->npos, p.collisionQueryRange, q.get(), &walkable);
            d.placed[i] = idx;
        }
        d.positions = std::move(j.positions);
    }

    std::vector<Vector3> Destinations() const {
        std::vector<Vector3> list;
        list.reserve(agents.size());
        const Vector3 none(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);
        for (const NavMeshAgent* a : agents) list.push_back(a->_hasDestination ? a->_destination : none);
        return list;
    }

    std::vector<Vector3> Positions() const {
        std::vector<Vector3> list;
        list.reserve(agents.size());
        for (const NavMeshAgent* a : agents) list.push_back(a->GetTransform().Position());
        return list;
    }

    std::vector<float> Radii() const {
        std::vector<float> list;
        list.reserve(agents.size());
        for (const NavMeshAgent* a : agents) list.push_back(a->_radius);
        return list;
    }

    void EnsureWorker() {
        if (!worker.joinable()) worker = std::thread([this] { WorkerLoop(); });
    }

    // Hands what the main thread no longer uses to the worker, which frees it before its next build
    // (waking it now would cost the main thread a switch to it in the middle of the frame).
    void Retire(NavMeshPtr oldMesh, CrowdPtr oldCrowd) {
        if (!oldMesh && !oldCrowd) return;
        std::lock_guard lock(mutex);
        if (oldMesh) retiredMeshes.push_back(std::move(oldMesh));
        if (oldCrowd) retiredCrowds.push_back(std::move(oldCrowd));
    }

    uint64_t NextGeneration() {
        ++latestGeneration;
        latestShared.store(latestGeneration);
        for (auto it = pending.begin(); it != pending.end();) {
            if ((*it)->_generation < latestGeneration) {
                (*it)->_status = NavMeshBuildStatus::Superseded;
                toRaise.push_back(*it);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        return latestGeneration;
    }

    std::shared_ptr<NavMeshBuildOperation> TakePending(uint64_t generation) {
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if ((*it)->_generation != generation) continue;
            auto op = *it;
            pending.erase(it);
            return op;
        }
        return nullptr;
    }

    void ProcessDone() {
        std::vector<Done> finished;
        {
            std::lock_guard lock(mutex);
            finished.swap(done);
        }
        for (Done& d : finished) {
            // Anything older than the newest build was superseded when that build started.
            if (d.generation != latestGeneration || d.cancelled) {
                Retire(std::move(d.mesh), std::move(d.crowd));
                continue;
            }
            auto op = TakePending(d.generation);
            if (!d.error.empty()) {
                Log::Error("Navigation mesh build " + std::to_string(d.generation) + " failed: " + d.error);
                if (op) {
                    op->_status = NavMeshBuildStatus::Failed;
                    toRaise.push_back(op);
                }
                continue;
            }
            auto start = Clock::now();
            ApplyMesh(std::move(d.mesh), d.settings, std::move(d.crowd), d.crowdShape, &d);
            appliedGeneration = d.generation;
            if (op) {
                op->_status = NavMeshBuildStatus::Applied;
                op->_buildSeconds = d.seconds;
                op->_applySeconds = Seconds(start);
                toRaise.push_back(op);
            }
        }
    }

    void RaiseCompletions() {
        while (!toRaise.empty()) {
            std::vector<std::shared_ptr<NavMeshBuildOperation>> list;
            list.swap(toRaise);
            for (auto& op : list) op->Completed.Raise(*op);
        }
    }

    void RemoveExtrasFromMesh() {
        if (!mesh) return;
        for (Extra& e : extras)
            for (NavTile& t : e.tiles) mesh->removeTile(mesh->getTileRefAt(t.x, t.y, e.layer), nullptr, nullptr);
    }

    // `ready` is a crowd made over `fresh` with the shape `readyShape`, or null; `built` what the
    // worker prepared beside it.
    void ApplyMesh(NavMeshPtr fresh, const NavMeshBuildSettings& settings, CrowdPtr ready = nullptr,
                   CrowdShape readyShape = {}, const Done* built = nullptr) {
        // Destinations were looked up on the bare mesh: with extra data beside it they may land elsewhere.
        if (!extras.empty()) built = nullptr;
        if (mesh && !extras.empty() && !SameGrid(settings, meshSettings)) {
            Log::Warning("Navigation: the live mesh changed its cell or tile size; extra navigation data was dropped");
            RemoveExtrasFromMesh();
            extras.clear();
        }
        // Extra tiles move over: the new mesh links them afresh, the old one is thrown away whole.
        for (Extra& e : extras)
            for (NavTile& t : e.tiles)
                if (dtStatusFailed(fresh->addTile(t.data, t.size, 0, 0, nullptr)))
                    Log::Error("Navigation: an extra tile could not be moved to the rebuilt mesh");
        NavMeshPtr old = std::move(mesh);
        mesh = std::move(fresh);
        meshSettings = settings;
        query->init(mesh.get(), kQueryNodes);
        // The old crowd still points at the old mesh: both go together, after the agents have moved.
        CrowdPtr oldCrowd = ResetCrowd(std::move(ready), readyShape, built);
        Retire(std::move(old), std::move(oldCrowd));
    }

    bool Prepare(const NavMeshBuildSettings& settings, const Bounds& bounds, const char* what) {
        std::string error = settings.Validate();
        if (error.empty()) error = NavMeshBuilder::CheckBounds(bounds, settings);
        if (error.empty()) return true;
        Log::Error(std::string("Navigation: ") + what + " refused: " + error);
        return false;
    }

    // ---- queries -------------------------------------------------------------------------------

    bool Nearest(Vector3 p, Vector3 halfExtents, dtPolyRef& ref, float* out) const {
        ref = 0;
        return mesh && NearestOn(*query, filter, p, halfExtents, ref, out);
    }

    // ---- crowd ---------------------------------------------------------------------------------

    // Smoothing the path, anticipating turns and avoidance sampling shape the steering of an agent on
    // its way; one going nowhere (no destination, its path still to be asked for, stopped or braking)
    // does without (its avoidance could only pick a standstill anyway). It still collides with the
    // others, which push it aside, and those on their way still steer round it.
    //
    // Away from the focus the tier of the agent's distance sets how it steers: with a lighter avoidance
    // pattern or none (then it looks only as far as an agent that can touch it, like one going nowhere),
    // and checking for shortcuts past its next corner only every few frames, each agent on its own frame.
    dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, bool braking = false, const CrowdDetailTier* tier = nullptr,
                                int index = 0) const {
        const bool targeted = a._hasDestination && !a._retargetQueued;
        const bool steering = targeted && !braking;
        const CrowdAvoidance avoidance = tier != nullptr ? tier->avoidance : CrowdAvoidance::Full;
        dtCrowdAgentParams p{};
        p.radius = a._radius;
        p.height = a._height;
        p.maxAcceleration = a._acceleration;
        p.maxSpeed = braking ? 0.0f : a._speed;
        p.collisionQueryRange = targeted && avoidance != CrowdAvoidance::None ? LookRange(a._radius)
                                                                             : IdleRange(a._radius, crowdRadius);
        p.pathOptimizationRange = a._radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_SEPARATION;
        if (steering) {
            p.updateFlags |= DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
            const int interval = tier != nullptr ? tier->visibilityInterval : 1;
            if (interval <= 1 || (crowdFrame + static_cast<uint32_t>(index)) % static_cast<uint32_t>(interval) == 0)
                p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
            // One that pushes through keeps heading along its path on its way instead of sampling a way round
            // the others (which, boxed in, can only pick a standstill).
            if (avoidance != CrowdAvoidance::None && !a._pushesThroughCrowd) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        }
        p.obstacleAvoidanceType = avoidance == CrowdAvoidance::Light ? kLightAvoidance : kFullAvoidance;
        p.queryFilterType = 0;
        p.userData = const_cast<NavMeshAgent*>(&a);
        return p;
    }

    // The tier of an agent standing at `at`; null (full quality) without tiers or focus.
    const CrowdDetailTier* TierOf(const float* at) const {
        if (!hasFocus || detail.tiers.empty()) return nullptr;
        const float dx = at[0] - focus.x, dz = at[2] - focus.z;
        const float distanceSq = dx * dx + dz * dz;
        const CrowdDetailTier* tier = &detail.tiers.front();
        for (const CrowdDetailTier& t : detail.tiers)
            if (distanceSq >= t.fromDistance * t.fromDistance) tier = &t;
        return tier;
    }

    // An agent that does not avoid (going nowhere, braking far out, or in a tier without avoidance) has no
    // use for the walls about it, which only avoidance reads; the crowd would still look them up across its
    // whole look range each time the agent has moved a little. Looking them up just under its feet instead,
    // before the crowd does, costs one polygon. Its walls are looked up in full again as soon as it avoids.
    void KeepWallsUnderFoot(dtCrowdAgent& ag) const {
        if (ag.state != DT_CROWDAGENT_STATE_WALKING) return;
        const float reach = ag.params.collisionQueryRange * kWallRefreshShare;
        if (dtVdist2DSqr(ag.npos, ag.boundary.getCenter()) <= reach * reach) return;
        ag.boundary.update(ag.corridor.getFirstPoly(), ag.npos, 0.0f, query, &filter);
    }

    // The crowd the agents need now: room for all of them, as wide as the widest. Like its capacity, the
    // crowd's width never shrinks: pooled wide units come and go, and each return would reset the crowd.
    CrowdShape WantedCrowd() const {
        CrowdShape shape;
        shape.capacity = std::max(crowdCapacity, kFirstCrowdCapacity);
        while (shape.capacity < static_cast<int>(agents.size())) shape.capacity *= 2;
        shape.radius = std::max({0.5f, crowdRadius, widestRadius});
        for (NavMeshAgent* a : agents) shape.radius = std::max(shape.radius, a->_radius);
        return shape;
    }

    // A new crowd over the current mesh with every agent put back where it stands. Takes `ready`
    // when it was made with the shape needed now (the worker makes one beside each mesh), else
    // makes one. Returns the crowd replaced, for the caller to free.
    CrowdPtr ResetCrowd(CrowdPtr ready = nullptr, CrowdShape readyShape = {}, const Done* built = nullptr) {
        ++meshVersion;
        for (NavMeshAgent* a : agents) {
            a->_crowdIndex = -1;
            a->_state = {};
        }
        crowdReady = false;
        CrowdPtr old = std::move(crowd);
        retargets.clear();
        nextRetarget = 0;
        if (!mesh) {
            for (NavMeshAgent* a : agents) {
                a->_hasDestination = false;
                a->_retargetQueued = false;
            }
            return old;
        }
        CrowdShape shape = WantedCrowd();
        // The agents the worker put in its crowd, when that crowd is the one taken.
        const std::vector<int>* placed = nullptr;
        if (ready && readyShape == shape) {
            crowd = std::move(ready);
            if (built != nullptr) placed = &built->placed;
            else RemoveAll(*crowd);
        } else {
            crowd = MakeCrowd(shape, mesh.get());
            Retire(nullptr, std::move(ready));
        }
        if (!crowd) {
            Log::Error("Navigation: the crowd could not be set up");
            return old;
        }
        crowdCapacity = shape.capacity;
        crowdRadius = shape.radius;
        crowdReady = true;
        for (size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent& a = *agents[i];
            int inCrowd = placed != nullptr && i < placed->size() ? Reuse(a, (*placed)[i], built->positions[i]) : -1;
            if (!Place(a, a.GetTransform().Position(), Destination::Queue, inCrowd)) continue;
            // The worker's lookup counts while the destination is still the one it looked up.
            if (a._retargetQueued && built != nullptr && i < built->snapped.size() &&
                Vector3::Identical(built->destinations[i], a._destination))
                retargets.back().target = built->snapped[i];
        }
        // Agents gone since the build started.
        if (placed != nullptr)
            for (size_t i = agents.size(); i < placed->size(); ++i)
                if ((*placed)[i] >= 0) crowd->removeAgent((*placed)[i]);
        // The frame's update asks for the first of the paths, before the crowd moves.
        return old;
    }

    static void RemoveAll(dtCrowd& c) {
        for (int i = 0; i < c.getAgentCount(); ++i)
            if (c.getAgent(i)->active) c.removeAgent(i);
    }

    // The agent the worker put at `index` of the new crowd, from where the agent stood when the build
    // started, if that is where the agent is to go now: it still stands there, or it has moved a
    // little and stands right over the same polygon (it is put on the polygon below it then). Else the
    // worker's agent is taken out and -1 returned.
    int Reuse(const NavMeshAgent& a, int index, Vector3 from) {
        if (index < 0) return -1;
        const Vector3 at = a.GetTransform().Position();
        if (Vector3::Identical(at, from)) return index;
        dtCrowdAgent* ag = crowd->getEditableAgent(index);
        if ((at - from).SqrMagnitude() <= kReuseDistance * kReuseDistance) {
            float p[3] = {at.x, at.y, at.z}, on[3];
            bool over = false;
            const dtPolyRef ref = ag->corridor.getFirstPoly();
            if (dtStatusSucceed(query->closestPointOnPoly(ref, p, on, &over)) && over &&
                std::fabs(on[1] - p[1]) <= kReuseHeight) {
                ag->corridor.reset(ref, on);
                dtVcopy(ag->npos, on);
                return index;
            }
        }
        crowd->removeAgent(index);
        return -1;
    }

    // Asks for the next queued agents' paths, a frame's worth.
    void IssueRetargets() {
        for (int issued = 0; issued < kRetargetsPerFrame && nextRetarget < retargets.size(); ++nextRetarget) {
            Retarget& r = retargets[nextRetarget];
            if (r.agent == nullptr || !r.agent->_retargetQueued) continue;  // gone, or given new orders, since
            NavMeshAgent& a = *r.agent;
            // As when an agent is placed: a destination the new mesh has no room for is dropped.
            a._retargetQueued = false;
            a._hasDestination = false;
            RequestTarget(a, a._destination, r.target.ref != 0 ? &r.target : nullptr);
            ++issued;
        }
        if (nextRetarget == retargets.size()) {
            retargets.clear();
            nextRetarget = 0;
        }
    }

    bool Fits(const NavMeshAgent& a) const {
        return crowdReady && static_cast<int>(agents.size()) <= crowdCapacity && a._radius <= crowdRadius;
    }

    bool Snap(Vector3 p, dtPolyRef& ref, float* out) const {
        ref = 0;
        return mesh && SnapOn(*query, filter, p, ref, out);
    }

    // `snapped`, when given, is where the target lands on the mesh, looked up already. On failure
    // the agent keeps what it had.
    bool RequestTarget(NavMeshAgent& a, Vector3 target, const SnappedPoint* snapped = nullptr) {
        const bool asked = AskForPath(a, target, snapped);
        a._state = StateOf(a);
        return asked;
    }

    bool AskForPath(NavMeshAgent& a, Vector3 target, const SnappedPoint* snapped) {
        if (a._crowdIndex < 0) return false;
        SnappedPoint found;
        if (snapped == nullptr && !Snap(target, found.ref, found.point)) return false;
        const SnappedPoint& at = snapped != nullptr ? *snapped : found;
        if (!crowd->requestMoveTarget(a._crowdIndex, at.ref, at.point)) return false;
        a._hasDestination = true;
        a._retargetQueued = false;
        a._destination = V(at.point);
        return true;
    }

    // What placing an agent does with its destination: forgets it, asks for its path again at once,
    // or queues that for IssueRetargets (the agent keeps its destination meanwhile).
    enum class Destination { Drop, Keep, Queue };

    // Puts the agent on the polygon nearest `at` (out of the crowd when there is none; it loses its
    // destination then). `inCrowd`, when not -1, is the agent of the crowd already put there for it.
    bool Place(NavMeshAgent& a, Vector3 at, Destination destination, int inCrowd = -1) {
        const bool placed = PlaceInCrowd(a, at, destination, inCrowd);
        a._state = StateOf(a);
        return placed;
    }

    bool PlaceInCrowd(NavMeshAgent& a, Vector3 at, Destination destination, int inCrowd) {
        a._restedTime = 0.0f;
        if (a._crowdIndex >= 0) {
            crowd->removeAgent(a._crowdIndex);
            a._crowdIndex = -1;
        }
        bool hadDestination = a._hasDestination;
        a._hasDestination = false;
        a._retargetQueued = false;
        if (!crowdReady) return false;
        const dtCrowdAgentParams params = ParamsOf(a);
        int idx = inCrowd;
        if (idx >= 0) {
            // The walls about it were looked up as far as it looks now, unless its radius changed.
            if (params.collisionQueryRange != crowd->getAgent(idx)->params.collisionQueryRange)
                crowd->getEditableAgent(idx)->boundary.reset();
            crowd->updateAgentParameters(idx, &params);
        } else {
            idx = AddToCrowd(*crowd, *query, filter, at, params);
        }
        if (idx < 0) return false;
        a._crowdIndex = idx;
        a._still = false;
        if (!hadDestination || destination == Destination::Drop) return true;
        if (destination == Destination::Keep) {
            RequestTarget(a, a._destination);
            return true;
        }
        a._hasDestination = true;
        a._retargetQueued = true;
        retargets.push_back({&a, {}});
        return true;
    }

    const dtCrowdAgent* AgentOf(const NavMeshAgent& a) const {
        if (a._crowdIndex < 0 || !crowdReady) return nullptr;
        return crowd->getAgent(a._crowdIndex);
    }

    // What the crowd says of the agent now (`ag`: its crowd agent, when the caller has it).
    NavMeshAgent::CrowdState StateOf(const NavMeshAgent& a, const dtCrowdAgent* ag = nullptr) const {
        NavMeshAgent::CrowdState s;
        if (ag == nullptr) ag = AgentOf(a);
        if (ag == nullptr) return s;
        s.onMesh = true;
        s.velocity = V(ag->vel);
        if (!a._hasDestination) return s;
        // A path asked for again after a rebuild, still waiting for its turn, is pending too.
        s.pending = a._retargetQueued || ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                    ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                    ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
        s.hasPath = ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
        if (s.hasPath)
            s.status =
                ag->corridor.getLastPoly() == ag->targetRef ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
        return s;
    }

    float CornerDistance(const dtCrowdAgent& ag, bool& exact) const {
        exact = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
        return Length(ag.npos, ag.cornerVerts, ag.ncorners);
    }

    // Along the straight path from where the agent stands to the end of its corridor. Most paths end
    // within their first few corners, so those are found first; only a longer path is walked whole.
    float PathDistance(const dtCrowdAgent& ag) const {
        const dtPathCorridor& c = ag.corridor;
        if (c.getPathCount() == 0) return 0.0f;
        float near[kNearCorners * 3];
        unsigned char flags[kNearCorners];
        int count = 0;
        query->findStraightPath(ag.npos, c.getTarget(), c.getPath(), c.getPathCount(), near, flags, nullptr, &count,
                                kNearCorners);
        if (count < kNearCorners || (flags[count - 1] & DT_STRAIGHTPATH_END) != 0) return Length(ag.npos, near, count);
        float straight[kMaxPath * 3];
        query->findStraightPath(ag.npos, c.getTarget(), c.getPath(), c.getPathCount(), straight, nullptr, nullptr,
                                &count, kMaxPath);
        return Length(ag.npos, straight, count);
    }

    static float Length(const float* from, const float* corners, int count) {
        float sum = 0.0f;
        for (int i = 0; i < count; ++i) {
            sum += dtVdist(from, &corners[i * 3]);
            from = &corners[i * 3];
        }
        return sum;
    }

    // The same, kept on the agent while the agent stands where it stood and its path is the same.
    float RemainingDistance(const NavMeshAgent& a, const dtCrowdAgent& ag) const {
        uint64_t key = DistanceKey(ag, meshVersion);
        if (key != a._distanceKey) {
            a._distance = PathDistance(ag);
            a._distanceKey = key;
        }
        return a._distance;
    }

    bool Braking(const NavMeshAgent& a, const dtCrowdAgent& ag) const {
        if (a._isStopped) return true;
        if (!a._hasDestination || a._stoppingDistance <= 0.0f || ag.targetState != DT_CROWDAGENT_TARGET_VALID)
            return false;
        bool exact;
        float d = CornerDistance(ag, exact);
        if (d > a._stoppingDistance) return false;
        return exact || RemainingDistance(a, ag) <= a._stoppingDistance;
    }

    void Arrive(const NavMeshAgent& a) {
        dtCrowdAgent* ag = crowd->getEditableAgent(a._crowdIndex);
        if (ag == nullptr || !a._hasDestination || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
        if (ag->ncorners != 1 || !(ag->cornerFlags[0] & DT_STRAIGHTPATH_END)) return;
        if (dtVdist2D(ag->npos, ag->cornerVerts) > kArriveDistance) return;
        ag->corridor.movePosition(ag->cornerVerts, query, &filter);
        dtVcopy(ag->npos, ag->corridor.getPos());
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
    }

    // Waits until the worker has nothing left to do.
    void WaitIdle() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [&] { return !job.has_value() && !running; });
    }

    void Update() {
        if (fixedApplyFrames <= 0) {
            ProcessDone();
        } else if (applyOnFrame >= 0 && Time::FrameCount() >= applyOnFrame) {
            WaitIdle();
            ProcessDone();
            applyOnFrame = pending.empty() ? -1 : Time::FrameCount() + fixedApplyFrames;
        }
        RaiseCompletions();
        float dt = Time::DeltaTime();
        movedThisFrame.assign(agents.size(), kUntouched);
        float topSpeed = 0.0f, longestRest = 0.0f;
        // Moves made by anything else than the agent are followed, warp-like.
        for (size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent& a = *agents[i];
            topSpeed = std::max(topSpeed, a._speed);
            longestRest = std::max(longestRest, a._restedTime);
            Transform& t = *a._transform;
            if (t.ChangeCount() == a._seenChange) continue;
            if (t.Position() == a._seenPosition) {
                a._seenChange = t.ChangeCount();  // turned or scaled: the agent walks on
                movedThisFrame[i] = kTurned;
                continue;
            }
            movedThisFrame[i] = kMoved;
            Place(a, t.Position(), Destination::Keep);
            a.NoteTransformSeen();
        }
        if (crowdReady) IssueRetargets();
        if (!crowdReady || !(dt > 0.0f)) return;
        ++crowdFrame;
        stepScales.assign(agents.size(), 1.0f);
        scaledSteps.clear();
        stepFrom.resize(agents.size());
        const bool mayRest = idleRest;
        if (mayRest) restOf.assign(agents.size(), kNoRest);
        restCandidates.clear();
        bodies.clear();
        for (size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent* a = agents[i];
            if (a->_crowdIndex < 0) continue;
            dtCrowdAgent* ag = crowd->getEditableAgent(a->_crowdIndex);
            const CrowdDetailTier* tier = TierOf(ag->npos);
            const dtCrowdAgentParams p = ParamsOf(*a, Braking(*a, *ag), tier, a->_crowdIndex);
            const bool sameParams = SameParams(p, ag->params);
            if (mayRest && sameParams && a->_still && !a->_hasDestination && ag->state == DT_CROWDAGENT_STATE_WALKING &&
                ag->targetState == DT_CROWDAGENT_TARGET_NONE && AtRest(ag->vel) && AtRest(ag->dvel)) {
                restOf[i] = kMayRest;
                restCandidates.push_back(static_cast<int>(i));
            }
            if (mayRest) bodies.push_back({ag->npos[0], ag->npos[2], a->_radius, static_cast<int>(i), -1});
            if (!sameParams) {
                // Looking further now, or avoiding again after doing without the walls about it: those are
                // looked up again at its full reach.
                const bool avoids = (p.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
                if (p.collisionQueryRange > ag->params.collisionQueryRange || (avoids && a->_wallsUnderFoot)) {
                    ag->boundary.reset();
                    a->_wallsUnderFoot = false;
                }
                crowd->updateAgentParameters(a->_crowdIndex, &p);
            }
            // Going nowhere, or far out without avoidance (a braking agent near the focus keeps its walls).
            const bool targeted = a->_hasDestination && !a->_retargetQueued;
            if (!targeted || (tier != nullptr && tier->avoidance == CrowdAvoidance::None)) {
                KeepWallsUnderFoot(*ag);
                a->_wallsUnderFoot = true;
            }
            stepFrom[i] = V(ag->npos);
            stepScales[i] = PaceStep(*a, *ag, tier, dt);
        }
        // How far an agent may get in this frame's step: at its top speed, for a step made longer by rests.
        const float reach = std::max(topSpeed, fastestAfterStep) * (dt + longestRest);
        idleResting = mayRest && !restCandidates.empty() ? ResolveIdleRest(reach) : 0;
        for (int c : restCandidates) {
            const size_t i = static_cast<size_t>(c);
            if (stepScales[i] == 0.0f || restOf[i] != kMayRest) continue;  // resting far out anyway, or woken
            // Left out of the step as an agent resting far out is. It keeps the far pace as if stepped (a scaled
            // step would leave it where it stands too, and its scales are put back after the step) and its time
            // since it was last given a path goes on as the step would count it.
            dtCrowdAgent* ag = crowd->getEditableAgent(agents[i]->_crowdIndex);
            ag->state = DT_CROWDAGENT_STATE_INVALID;
            ag->targetReplanTime += dt;
            stepScales[i] = kRestsIdle;
        }
        crowd->update(dt, nullptr);
        float fastest = 0.0f;
        for (const ScaledStep& step : scaledSteps) {
            dtCrowdAgent& ag = *crowd->getEditableAgent(step.crowdIndex);
            const float back = 1.0f / step.scale;
            crowd->updateAgentParameters(step.crowdIndex, &step.params);
            dtVscale(ag.vel, ag.vel, back);
            dtVscale(ag.dvel, ag.dvel, back);
            dtVscale(ag.nvel, ag.nvel, back);
            ag.desiredSpeed *= back;
        }
        for (size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent& a = *agents[i];
            if (a._crowdIndex < 0) continue;
            dtCrowdAgent& ag = *crowd->getEditableAgent(a._crowdIndex);
            const Vector3 flat{ag.vel[0], 0.0f, ag.vel[2]};
            fastest = std::max(fastest, dtVlen(ag.vel));
            if (stepScales[i] == 0.0f) {
                // Rested: its object carries on along its velocity until its next step.
                ag.state = DT_CROWDAGENT_STATE_WALKING;
                a._restedTime += dt;
                if (movedThisFrame[i] != kMoved)
                    SyncTransform(a, V(ag.npos) + flat * a._restedTime, flat, dt, movedThisFrame[i] == kUntouched);
            } else {
                if (stepScales[i] == kRestsIdle) ag.state = DT_CROWDAGENT_STATE_WALKING;
                else
                    a._still = !a._hasDestination && ag.targetState == DT_CROWDAGENT_TARGET_NONE &&
                               Vector3::Identical(V(ag.npos), stepFrom[i]) && AtRest(ag.vel) && AtRest(ag.dvel);
                if (movedThisFrame[i] != kMoved) {
                    Arrive(a);
                    SyncTransform(a, V(ag.npos), flat, dt, movedThisFrame[i] == kUntouched);
                }
            }
            a._state = StateOf(a, &ag);
        }
        fastestAfterStep = fastest;
    }

    // Which agents may rest idle this frame. A candidate (restOf kMayRest: going nowhere, standing still after
    // its last step, nothing about it changed) rests when every other agent within touching reach of it, with
    // `reach` and the margin besides, is a candidate that rests too. Then none of them moves in this step, and
    // none of those that do can get to them: a step would leave them as they are. Returns how many rest.
    int ResolveIdleRest(float reach) {
        const float margin = kIdleRestMargin + reach;
        const float cell = 2.0f * crowdRadius + margin;  // about a candidate's reach
        size_t size = 64;
        while (size < 2 * bodies.size()) size *= 2;
        cellHeads.assign(size, -1);
        auto cellOf = [&](float v) { return static_cast<int>(std::floor(v / cell)); };
        auto head = [&](int cx, int cz) -> int& {
            const uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
            return cellHeads[h & (size - 1)];
        };
        for (size_t b = 0; b < bodies.size(); ++b) {
            int& first = head(cellOf(bodies[b].x), cellOf(bodies[b].z));
            bodies[b].next = first;
            first = static_cast<int>(b);
        }
        reachStart.clear();
        reachAgents.clear();
        for (int c : restCandidates) {
            const NavMeshAgent& a = *agents[static_cast<size_t>(c)];
            const float* at = crowd->getAgent(a._crowdIndex)->npos;
            reachStart.push_back(static_cast<int>(reachAgents.size()));
            const float half = a._radius + crowdRadius + margin;
            bool woken = false;
            for (int cx = cellOf(at[0] - half); cx <= cellOf(at[0] + half) && !woken; ++cx)
                for (int cz = cellOf(at[2] - half); cz <= cellOf(at[2] + half) && !woken; ++cz)
                    for (int b = head(cx, cz); b >= 0 && !woken; b = bodies[static_cast<size_t>(b)].next) {
                        const Body& other = bodies[static_cast<size_t>(b)];
                        const float touch = a._radius + other.radius + margin;
                        const float dx = other.x - at[0], dz = other.z - at[2];
                        if (other.agent == c || dx * dx + dz * dz > touch * touch) continue;
                        if (restOf[static_cast<size_t>(other.agent)] == kNoRest) woken = true;
                        else reachAgents.push_back(other.agent);
                    }
            if (woken) restOf[static_cast<size_t>(c)] = kWoken;
        }
        // A candidate next to one woken is woken in turn, until none is.
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t c = 0; c < restCandidates.size(); ++c) {
                char& rest = restOf[static_cast<size_t>(restCandidates[c])];
                if (rest != kMayRest) continue;
                const int end = c + 1 < reachStart.size() ? reachStart[c + 1] : static_cast<int>(reachAgents.size());
                for (int k = reachStart[c]; k < end; ++k) {
                    if (restOf[static_cast<size_t>(reachAgents[static_cast<size_t>(k)])] != kWoken) continue;
                    rest = kWoken;
                    changed = true;
                    break;
                }
            }
        }
        int resting = 0;
        for (int c : restCandidates) resting += restOf[static_cast<size_t>(c)] == kMayRest ? 1 : 0;
        return resting;
    }

    // Far out, where the tier says so, the crowd moves an agent every other frame by the time of both, half
    // the agents on each frame. Returns 0 when the agent rests this frame: the crowd leaves it where it
    // stands (it is still there for the others to meet and steer round). Else the step's length in frames:
    // 1, or more after a rest, when its speed, acceleration and velocity are scaled for the step and put
    // back after it (between steps it shows its own velocity). An agent rests only while walking the
    // mesh with no path search under way for it, and never twice in a row, so one that comes near the
    // focus takes the time it rested with its next step and steps every frame from then on.
    float PaceStep(NavMeshAgent& a, dtCrowdAgent& ag, const CrowdDetailTier* tier, float dt) {
        const int interval = tier != nullptr ? tier->stepInterval : 1;
        if (a._restedTime <= 0.0f) {
            const bool settled = ag.state == DT_CROWDAGENT_STATE_WALKING &&
                                 (ag.targetState == DT_CROWDAGENT_TARGET_NONE ||
                                  ag.targetState == DT_CROWDAGENT_TARGET_VALID);
            if (interval > 1 && settled &&
                (crowdFrame + static_cast<uint32_t>(a._crowdIndex)) % static_cast<uint32_t>(interval) != 0) {
                ag.state = DT_CROWDAGENT_STATE_INVALID;  // skipped by the crowd's step, still in its grid
                return 0.0f;
            }
            return 1.0f;
        }
        const float scale = (a._restedTime + dt) / dt;
        a._restedTime = 0.0f;
        // Moving k frames' way in one: k times the velocity, so k^2 times the change of velocity per frame.
        scaledSteps.push_back({a._crowdIndex, scale, ag.params});
        dtCrowdAgentParams scaled = ag.params;
        scaled.maxSpeed *= scale;
        scaled.maxAcceleration *= scale * scale;
        scaled.separationWeight *= scale;
        crowd->updateAgentParameters(a._crowdIndex, &scaled);
        dtVscale(ag.vel, ag.vel, scale);
        return scale;
    }

    // Puts the agent's object at `pos`, turned towards its motion `flat`, in one change of its transform;
    // what the agent then knows of the transform comes from the values written. `untouched`: nothing
    // changed the transform since the agent last noted it, so it still stands where the agent knows it
    // to: an agent the crowd did not move or turn leaves its transform alone without reading it.
    static void SyncTransform(NavMeshAgent& a, Vector3 pos, Vector3 flat, float dt, bool untouched) {
        const bool turns = a._updateRotation && flat.SqrMagnitude() > 1e-4f;
        if (untouched && !turns && pos == a._seenPosition) return;
        Transform& t = *a._transform;
        // Moves under the position's tolerance are not made.
        const bool moves = pos != t.Position();
        if (turns) {
            const Quaternion rotation = Quaternion::RotateTowards(
                t.Rotation(), Quaternion::LookRotation(flat, Vector3::Up()), a._angularSpeed * dt);
            if (moves) t.SetPositionAndRotation(pos, rotation);
            else t.SetRotation(rotation);
        } else if (moves) {
            t.SetPosition(pos);
        }
        if (t.Parent() != nullptr) {
            a.NoteTransformSeen();  // the world pose went through the parent's matrix: as the transform has it
            return;
        }
        // A root's world position is its local one.
        a._seenChange = t.ChangeCount();
        a._seenPosition = t.LocalPosition();
    }

    void Register(NavMeshAgent& a) {
        a._transform = &a.GetTransform();
        a._wallsUnderFoot = false;
        agents.push_back(&a);
        a._hasDestination = false;
        if (crowdReady && !Fits(a)) ResetCrowd();
        else Place(a, a.GetTransform().Position(), Destination::Drop);
        a.NoteTransformSeen();
    }

    void Unregister(NavMeshAgent& a) {
        if (a._crowdIndex >= 0 && crowdReady) crowd->removeAgent(a._crowdIndex);
        a._crowdIndex = -1;
        a._hasDestination = false;
        if (a._retargetQueued)
            for (Retarget& r : retargets)
                if (r.agent == &a) r.agent = nullptr;
        a._retargetQueued = false;
        a._state = {};
        std::erase(agents, &a);
    }

    void Clear() {
        applyOnFrame = -1;
        NextGeneration();
        {
            std::lock_guard lock(mutex);
            job.reset();
        }
        RemoveExtrasFromMesh();
        extras.clear();
        for (NavMeshAgent* a : agents) {
            if (a->_crowdIndex >= 0 && crowdReady) crowd->removeAgent(a->_crowdIndex);
            a->_crowdIndex = -1;
            a->_hasDestination = false;
            a->_retargetQueued = false;
            a->_state = {};
        }
        retargets.clear();
        nextRetarget = 0;
        crowdReady = false;
        mesh.reset();
    }
};

NavigationSystem::NavigationSystem() : _impl(std::make_unique<Impl>()) {}
NavigationSystem::~NavigationSystem() = default;

void NavigationSystem::Update() { _impl->Update(); }
void NavigationSystem::OnSceneUnloading() {
    _impl->Clear();
    _impl->hasFocus = false;  // the next scene's squad sets its own
}

bool NavigationSystem::BuildSync(const std::vector<NavMeshBuildSource>& sources, const Bounds& bounds,
                                 const NavMeshBuildSettings& settings) {
    Impl& m = *_impl;
    if (!m.Prepare(settings, bounds, "synchronous build")) return false;
    uint64_t generation = m.NextGeneration();
    {
        std::lock_guard lock(m.mutex);
        m.job.reset();
    }
    NavBuildResult r = NavMeshBuilder::Build(sources, bounds, settings, 0, m.buildThreads);
    NavMeshPtr fresh;
    if (r.error.empty()) fresh = Impl::Assemble(r.tiles, settings, r.error);
    if (!r.error.empty()) {
        Log::Error("Navigation mesh build " + std::to_string(generation) + " failed: " + r.error);
        return false;
    }
    m.ApplyMesh(std::move(fresh), settings);
    m.appliedGeneration = generation;
    return true;
}

std::shared_ptr<NavMeshBuildOperation> NavigationSystem::BuildAsync(std::vector<NavMeshBuildSource> sources,
                                                                    const Bounds& bounds,
                                                                    const NavMeshBuildSettings& settings) {
    Impl& m = *_impl;
    if (!m.Prepare(settings, bounds, "asynchronous build")) {
        auto failed = std::make_shared<NavMeshBuildOperation>(0);
        failed->_status = NavMeshBuildStatus::Failed;
        m.toRaise.push_back(failed);
        return failed;
    }
    auto op = std::make_shared<NavMeshBuildOperation>(m.NextGeneration());
    m.pending.push_back(op);
    if (m.fixedApplyFrames > 0 && m.applyOnFrame < 0) m.applyOnFrame = Time::FrameCount() + m.fixedApplyFrames;
    m.EnsureWorker();
    {
        std::lock_guard lock(m.mutex);
        m.job = Impl::Job{op->Generation(), std::move(sources), bounds, settings,
                          m.buildThreads, m.WantedCrowd(), m.Destinations(), m.Positions(), m.Radii()};
    }
    m.wake.notify_one();
    return op;
}

bool NavigationSystem::IsBusy() const { return !_impl->pending.empty(); }

void NavigationSystem::CompletePendingBuilds() {
    Impl& m = *_impl;
    m.WaitIdle();
    m.applyOnFrame = -1;
    m.ProcessDone();
    m.RaiseCompletions();
}

void NavigationSystem::SetFixedApplyFrames(int frames) { _impl->fixedApplyFrames = std::max(frames, 0); }
void NavigationSystem::SetBuildThreads(int threads) { _impl->buildThreads = std::max(threads, 0); }
int NavigationSystem::BuildThreads() const { return NavMeshBuilder::ThreadsFor(_impl->buildThreads); }

uint64_t NavigationSystem::LatestGeneration() const { return _impl->latestGeneration; }
uint64_t NavigationSystem::AppliedGeneration() const { return _impl->appliedGeneration; }

NavMeshDataHandle NavigationSystem::AddNavMeshData(const std::vector<NavMeshBuildSource>& sources, const Bounds& bounds,
                                                   const NavMeshBuildSettings& settings) {
    Impl& m = *_impl;
    if (!m.Prepare(settings, bounds, "extra navigation data")) return {};
    if (m.mesh && !SameGrid(settings, m.meshSettings)) {
        Log::Error("Navigation: extra navigation data refused: it must use the live mesh's cell size and tile size");
        return {};
    }
    uint32_t id = m.nextExtraId++;
    Impl::Extra extra;
    extra.id = id;
    extra.layer = static_cast<int>(id);
    NavBuildResult r = NavMeshBuilder::Build(sources, bounds, settings, extra.layer, m.buildThreads);
    if (!r.error.empty()) {
        Log::Error("Navigation: extra navigation data failed: " + r.error);
        return {};
    }
    if (!m.mesh) {
        m.mesh = NavMeshBuilder::MakeMesh(settings);
        m.meshSettings = settings;
        m.query->init(m.mesh.get(), kQueryNodes);
    }
    for (NavTile& t : r.tiles) {
        if (dtStatusFailed(m.mesh->addTile(t.data, t.size, 0, 0, nullptr))) {
            Log::Error("Navigation: an extra tile was refused");
            continue;
        }
        extra.tiles.push_back(std::move(t));
    }
    m.extras.push_back(std::move(extra));
    m.ResetCrowd();
    return {id};
}

bool NavigationSystem::RemoveNavMeshData(NavMeshDataHandle handle) {
    Impl& m = *_impl;
    auto it = std::find_if(m.extras.begin(), m.extras.end(), [&](const Impl::Extra& e) { return e.id == handle.id; });
    if (!handle.IsValid() || it == m.extras.end()) return false;
    if (m.mesh)
        for (NavTile& t : it->tiles) m.mesh->removeTile(m.mesh->getTileRefAt(t.x, t.y, it->layer), nullptr, nullptr);
    m.extras.erase(it);
    m.ResetCrowd();
    return true;
}

int NavigationSystem::ExtraDataCount() const { return static_cast<int>(_impl->extras.size()); }
void NavigationSystem::Clear() { _impl->Clear(); }

bool NavigationSystem::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) const {
    const Impl& m = *_impl;
    hit = NavMeshHit{};
    hit.position = point;
    if (!m.mesh || !Finite(point) || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return false;
    float p[3] = {point.x, point.y, point.z};
    float ext[3] = {maxDistance, maxDistance, maxDistance};
    NearestInBox nearest(*m.query, p);
    m.query->queryPolygons(p, ext, &m.filter, &nearest);
    if (nearest.best == 0 || nearest.bestDistSq > maxDistance * maxDistance) return false;
    hit.position = V(nearest.bestPoint);
    hit.distance = std::sqrt(nearest.bestDistSq);
    hit.normal = Vector3::Up();
    hit.hit = true;
    return true;
}

bool NavigationSystem::CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path) const {
    const Impl& m = *_impl;
    path.Clear();
    dtPolyRef startRef, endRef;
    float start[3], end[3];
    if (!m.Nearest(source, NavMeshAgent::SnapHalfExtents, startRef, start) ||
        !m.Nearest(target, NavMeshAgent::SnapHalfExtents, endRef, end))
        return false;
    dtPolyRef polys[kMaxPath];
    int count = 0;
    m.query->findPath(startRef, endRef, start, end, &m.filter, polys, &count, kMaxPath);
    if (count == 0) return false;
    bool complete = polys[count - 1] == endRef;
    if (!complete) m.query->closestPointOnPoly(polys[count - 1], end, end, nullptr);
    float straight[kMaxPath * 3];
    int corners = 0;
    m.query->findStraightPath(start, end, polys, count, straight, nullptr, nullptr, &corners, kMaxPath);
    for (int i = 0; i < corners; ++i) path.corners.push_back(V(&straight[i * 3]));
    path.status = complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    return !path.corners.empty();
}

bool NavigationSystem::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit) const {
    const Impl& m = *_impl;
    hit = NavMeshHit{};
    hit.position = source;
    dtPolyRef startRef;
    float start[3];
    if (!Finite(target) || !m.Nearest(source, NavMeshAgent::SnapHalfExtents, startRef, start)) return false;
    float end[3] = {target.x, target.y, target.z};
    float t = 0.0f, normal[3] = {0, 0, 0};
    dtPolyRef visited[kMaxPath];
    int count = 0;
    m.query->raycast(startRef, start, end, &m.filter, &t, normal, visited, &count, kMaxPath);
    bool blocked = t <= 1.0f;
    float at[3];
    if (blocked) dtVlerp(at, start, end, t);
    else dtVcopy(at, end);
    if (count > 0) {
        float h;
        if (dtStatusSucceed(m.query->getPolyHeight(visited[count - 1], at, &h))) at[1] = h;
    }
    hit.position = V(at);
    hit.normal = V(normal);
    hit.distance = dtVdist(start, at);
    hit.hit = blocked;
    return blocked;
}

bool NavigationSystem::HasNavMesh() const { return _impl->mesh != nullptr; }

int NavigationSystem::TileCount() const {
    if (!_impl->mesh) return 0;
    const dtNavMesh& mesh = *_impl->mesh;
    int n = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (t != nullptr && t->header != nullptr) ++n;
    }
    return n;
}

int NavigationSystem::PolygonCount() const {
    if (!_impl->mesh) return 0;
    const dtNavMesh& mesh = *_impl->mesh;
    int n = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (t != nullptr && t->header != nullptr) n += t->header->polyCount;
    }
    return n;
}

void NavigationSystem::SetWidestAgentRadius(float radius) {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Warning("Navigation: widest agent radius refused (not a finite number >= 0)");
        return;
    }
    _impl->widestRadius = radius;
}

bool NavigationSystem::SetCrowdDetail(const CrowdDetailSettings& settings) {
    const std::string problem = settings.Validate();
    if (!problem.empty()) {
        Log::Error("Navigation: crowd detail settings refused: " + problem);
        return false;
    }
    _impl->detail = settings;
    return true;
}

const CrowdDetailSettings& NavigationSystem::CrowdDetail() const { return _impl->detail; }

void NavigationSystem::SetDetailFocus(Vector3 point) {
    if (!Finite(point)) return;
    _impl->focus = point;
    _impl->hasFocus = true;
}

void NavigationSystem::ClearDetailFocus() { _impl->hasFocus = false; }

int NavigationSystem::DetailTierAt(Vector3 point) const {
    const float at[3] = {point.x, point.y, point.z};
    const CrowdDetailTier* tier = _impl->TierOf(at);
    return tier != nullptr ? static_cast<int>(tier - _impl->detail.tiers.data()) : -1;
}

void NavigationSystem::SetIdleAgentsRest(bool rest) { _impl->idleRest = rest; }
int NavigationSystem::IdleAgentsResting() const { return _impl->idleResting; }

int NavigationSystem::AgentCount() const { return static_cast<int>(_impl->agents.size()); }

int NavigationSystem::AgentsOnMesh() const {
    int n = 0;
    for (NavMeshAgent* a : _impl->agents) n += a->_crowdIndex >= 0 ? 1 : 0;
    return n;
}

// ---- agents (the NavMeshAgent front calls these) ---------------------------------------------------

void NavigationSystem::RegisterAgent(NavMeshAgent& a) { _impl->Register(a); }
void NavigationSystem::UnregisterAgent(NavMeshAgent& a) { _impl->Unregister(a); }
bool NavigationSystem::AgentSetDestination(NavMeshAgent& a, Vector3 target) { return _impl->RequestTarget(a, target); }

bool NavigationSystem::AgentWarp(NavMeshAgent& a, Vector3 position, Vector3& placedAt) {
    if (!_impl->Place(a, position, Impl::Destination::Drop)) return false;
    placedAt = V(_impl->crowd->getAgent(a._crowdIndex)->npos);
    return true;
}

void NavigationSystem::AgentResetPath(NavMeshAgent& a) {
    if (a._crowdIndex >= 0 && _impl->crowdReady) _impl->crowd->resetMoveTarget(a._crowdIndex);
    a._hasDestination = false;
    a._retargetQueued = false;
    a._state = _impl->StateOf(a);
}

void NavigationSystem::CheckAgentState(const NavMeshAgent& a) const {
    const NavMeshAgent::CrowdState now = _impl->StateOf(a);
    const NavMeshAgent::CrowdState& kept = a._state;
    if (kept.onMesh == now.onMesh && kept.hasPath == now.hasPath && kept.pending == now.pending &&
        kept.status == now.status && Vector3::Identical(kept.velocity, now.velocity))
        return;
    Log::Error("NavMeshAgent '" + a.Name() + "': the state it keeps is not its crowd agent's");
    std::abort();
}

float NavigationSystem::AgentRemainingDistance(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = _impl->AgentOf(a);
    return ag != nullptr ? _impl->RemainingDistance(a, *ag) : 0.0f;
}

void NavigationSystem::AgentRadiusChanged(NavMeshAgent& a) {
    if (_impl->crowdReady && !_impl->Fits(a)) _impl->ResetCrowd();
}

} // namespace engine
