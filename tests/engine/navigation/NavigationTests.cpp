#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavScenario.h"

using namespace engine;
using namespace navscenario;

namespace {

// A 40 m square of ground with a 10 x 10 m block in its middle; optionally a second, separate island.
std::vector<NavMeshBuildSource> Arena(bool withIsland = false) {
    std::vector<NavMeshBuildSource> s{Ground({0, 0, 0}, 40, 40), Obstacle({0, 0, 0}, {10, 3, 10})};
    if (withIsland) s.push_back(Ground({60, 0, 0}, 20, 20));
    return s;
}

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        _sink = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) warnings.emplace_back(line);
        });
    }
    void TearDown() override { Log::RemoveSink(_sink); }

    NavigationSystem& Nav() { return runtime.GetSystem<NavigationSystem>(); }
    bool BuildArena(bool withIsland = false) {
        return Nav().BuildSync(Arena(withIsland), Volume({20, 0, 0}, 100, 40), settings);
    }
    NavMeshAgent& Agent(Vector3 at, const char* name = "hero") {
        auto& go = GameObject::Create(name);
        go.GetTransform().SetPosition(at);
        return go.AddComponent<NavMeshAgent>();
    }
    // Steps until the agent has arrived (or the time runs out); returns the seconds taken.
    float WalkUntilArrived(NavMeshAgent& agent, float limit = 30.0f) {
        float t = 0.0f;
        while (t < limit) {
            runtime.Step(1.0f / 60.0f);
            t += 1.0f / 60.0f;
            if (!agent.PathPending() && agent.RemainingDistance() < 0.01f) break;
        }
        return t;
    }

    // Two walkers cross, one past an idle agent standing between them: every agent's position, frame by
    // frame. Both walkers arrive and no two agents ever overlap.
    std::vector<Vector3> Crossing() {
        NavMeshAgent& idle = Agent({0, 0, 0}, "idle");
        NavMeshAgent& east = Agent({-8, 0, 0}, "east");
        NavMeshAgent& west = Agent({8, 0, 0.6f}, "west");
        runtime.Step(1.0f / 60.0f);
        EXPECT_TRUE(east.SetDestination({8, 0, 0}));
        EXPECT_TRUE(west.SetDestination({-8, 0, 0.6f}));
        std::vector<Vector3> positions;
        float closest = 1e9f;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            runtime.Step(1.0f / 60.0f);
            const Vector3 p[3] = {idle.GetTransform().Position(), east.GetTransform().Position(),
                                  west.GetTransform().Position()};
            positions.insert(positions.end(), std::begin(p), std::end(p));
            for (int i = 0; i < 3; ++i)
                for (int j = i + 1; j < 3; ++j)
                    closest = std::min(closest, Vector3::Distance({p[i].x, 0, p[i].z}, {p[j].x, 0, p[j].z}));
        }
        EXPECT_GT(closest, 0.9f);  // two radii of 0.5 m
        EXPECT_LT(Vector3::Distance(east.GetTransform().Position(), {8, 0, 0}), 0.3f);
        EXPECT_LT(Vector3::Distance(west.GetTransform().Position(), {-8, 0, 0.6f}), 0.3f);
        for (NavMeshAgent* agent : {&idle, &east, &west}) GameObject::Destroy(&agent->GetGameObject());
        runtime.Step(1.0f / 60.0f);
        return positions;
    }

    Runtime runtime;
    NavMeshBuildSettings settings;
    std::vector<std::string> warnings;

private:
    int _sink = 0;
};

TEST_F(NavigationTest, SamplePositionFindsTheNearestPointWithinReach) {
    ASSERT_TRUE(BuildArena());
    EXPECT_GT(Nav().TileCount(), 0);
    struct Case {
        const char* what;
        Vector3 point;
        float maxDistance;
        bool found;
    };
    const Case cases[] = {
        {"on open ground", {-15, 0.5f, -15}, 1.0f, true},
        {"inside the block, too far from its edge", {0, 0, 0}, 2.0f, false},
        {"inside the block, near its edge", {0, 0, 4.5f}, 2.0f, true},
        {"beyond the ground's edge", {25, 0, 0}, 2.0f, false},
        {"high above the ground", {-15, 6, -15}, 2.0f, false},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, hit), c.found) << c.what;
        EXPECT_EQ(hit.hit, c.found) << c.what;
        if (c.found) {
            EXPECT_LE(hit.distance, c.maxDistance) << c.what;
            EXPECT_NEAR(hit.position.y, 0.0f, 0.3f) << c.what;
        }
    }
    NavMeshHit edge;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 4.5f}, 2.0f, edge));
    // Kept an agent radius clear of the block's face at z = 5.
    EXPECT_GE(edge.position.z, 5.0f + settings.agentRadius - settings.cellSize);
}

TEST_F(NavigationTest, PathsGoRoundObstaclesAndEndPartialWhereTheMeshDoes) {
    ASSERT_TRUE(BuildArena(true));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, 0}, {15, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_GE(path.corners.size(), 3u);
    EXPECT_GT(path.Length(), 30.5f);
    EXPECT_NEAR(path.corners.back().x, 15.0f, 0.3f);

    // The island is not connected: the path ends at the nearest reachable point.
    ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, 0}, {60, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    EXPECT_LT(path.corners.back().x, 20.1f);
    // No mesh near the start at all.
    EXPECT_FALSE(NavMesh::CalculatePath({200, 0, 0}, {15, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavigationTest, RaycastStopsAtWalls) {
    ASSERT_TRUE(BuildArena());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({-15, 0, 0}, {15, 0, 0}, hit));
    EXPECT_NEAR(hit.position.x, -5.0f - settings.agentRadius, 0.4f);
    EXPECT_LT(hit.normal.x, -0.9f);
    EXPECT_FALSE(NavMesh::Raycast({-15, 0, -15}, {15, 0, -15}, hit));
    EXPECT_NEAR(hit.position.x, 15.0f, 1e-3f);
}

TEST_F(NavigationTest, AgentWalksToItsDestinationAndStaysThroughRebuilds) {
    ASSERT_TRUE(BuildArena());
    NavMeshAgent& agent = Agent({-15, 0, -15});
    EXPECT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({15, 0, 15}));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_EQ(agent.RemainingDistance(), Mathf::Infinity);
    runtime.StepFrames(60);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    EXPECT_GT(agent.Velocity().Magnitude(), 2.0f);

    // Rebuild synchronously and asynchronously while it walks: it stays on the mesh, on its way.
    ASSERT_TRUE(BuildArena());
    EXPECT_TRUE(agent.IsOnNavMesh());
    runtime.StepFrames(30);
    Nav().BuildAsync(Arena(), Volume({20, 0, 0}, 100, 40), settings);
    Nav().CompletePendingBuilds();
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.Destination() == Vector3(15, 0, 15) || Vector3::Distance(agent.Destination(), {15, 0, 15}) < 0.2f);

    WalkUntilArrived(agent);
    Vector3 p = agent.GetTransform().Position();
    EXPECT_NEAR(p.x, 15.0f, 0.1f);
    EXPECT_NEAR(p.z, 15.0f, 0.1f);
    EXPECT_LT(agent.RemainingDistance(), 0.01f);
    // It turned towards its motion (north-east) on the way.
    EXPECT_GT(agent.GetTransform().Forward().z, 0.3f);

    // And it is still there after another rebuild.
    ASSERT_TRUE(BuildArena());
    runtime.StepFrames(30);
    EXPECT_NEAR(agent.GetTransform().Position().x, 15.0f, 0.1f);
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(NavigationTest, StoppingDistanceAndStoppedFlagBrakeTheAgent) {
    ASSERT_TRUE(BuildArena());
    NavMeshAgent& agent = Agent({-15, 0, -15});
    agent.SetStoppingDistance(3.0f);
    ASSERT_TRUE(agent.SetDestination({15, 0, -15}));
    runtime.StepSeconds(15.0f);
    float left = agent.RemainingDistance();
    EXPECT_GT(left, 2.0f);
    EXPECT_LT(left, 3.2f);
    EXPECT_LT(agent.Velocity().Magnitude(), 0.05f);

    agent.SetStoppingDistance(0.0f);
    agent.SetStopped(true);
    runtime.StepSeconds(2.0f);
    EXPECT_NEAR(agent.RemainingDistance(), left, 0.3f);
    agent.SetStopped(false);
    WalkUntilArrived(agent);
    EXPECT_LT(agent.RemainingDistance(), 0.01f);
}

TEST_F(NavigationTest, WarpOffTheMeshFailsClearlyAndDestinationsSnapToTheMesh) {
    ASSERT_TRUE(BuildArena());
    NavMeshAgent& agent = Agent({-15, 0, -15});
    EXPECT_FALSE(agent.Warp({300, 0, 300}));
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(agent.GetTransform().Position() == Vector3(300, 0, 300));
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("Warp"), std::string::npos);
    EXPECT_FALSE(agent.SetDestination({10, 0, 10}));
    runtime.StepFrames(5);
    EXPECT_FALSE(agent.IsOnNavMesh());

    // Warped back, onto the polygon nearest the point asked (here inside the block).
    EXPECT_TRUE(agent.Warp({0, 0, 4.5f}));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_GE(agent.GetTransform().Position().z, 5.0f);
    // A destination at height 0 inside the block goes to its nearest edge.
    ASSERT_TRUE(agent.SetDestination({0, 0, -4}));
    EXPECT_LE(agent.Destination().z, -5.0f);
    EXPECT_FALSE(agent.SetDestination({0, 0, -300}));
}

TEST_F(NavigationTest, MovingTheTransformMovesTheAgentInsteadOfSnappingBack) {
    ASSERT_TRUE(BuildArena());
    NavMeshAgent& agent = Agent({-15, 0, -15});
    ASSERT_TRUE(agent.SetDestination({-15, 0, 15}));
    runtime.StepFrames(10);
    // A push to the side, over a few frames, as a tween does.
    Transform& t = agent.GetTransform();
    for (int i = 1; i <= 10; ++i) {
        t.SetPosition({-15.0f + i * 0.5f, 2.0f, t.Position().z});
        runtime.Step(1.0f / 60.0f);
        EXPECT_NEAR(t.Position().x, -15.0f + i * 0.5f, 1e-4f) << "frame " << i;
        EXPECT_NEAR(t.Position().y, 2.0f, 1e-4f) << "the mover owns the pose this frame";
    }
    runtime.StepFrames(2);
    EXPECT_NEAR(t.Position().x, -10.0f, 0.3f);
    EXPECT_NEAR(t.Position().y, 0.0f, 0.3f);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.HasPath() || agent.PathPending());
    WalkUntilArrived(agent);
    EXPECT_NEAR(t.Position().z, 15.0f, 0.1f);
}

TEST_F(NavigationTest, TurningTheTransformIsNotAMoveAndTheAgentWalksOnAtFullSpeed) {
    ASSERT_TRUE(BuildArena());
    NavMeshAgent& agent = Agent({-15, 0, -15});
    agent.SetUpdateRotation(false);  // its owner turns it, as a unit facing its target does
    ASSERT_TRUE(agent.SetDestination({-15, 0, 15}));
    Transform& t = agent.GetTransform();
    float walked = 0.0f;
    for (int i = 0; i < 60; ++i) {
        t.SetRotation(Quaternion::Euler(0.0f, i * 6.0f, 0.0f));
        float z = t.Position().z;
        runtime.Step(1.0f / 60.0f);
        if (i >= 30) walked += t.Position().z - z;
    }
    // Half a second of walking after it got going: a turn read as a move would restart it every frame.
    EXPECT_GT(walked, 0.4f * agent.Speed()) << walked;
    EXPECT_TRUE(agent.HasPath());
    EXPECT_GT(agent.Velocity().Magnitude(), 0.8f * agent.Speed());
}

TEST_F(NavigationTest, AWideUnitComingBackAfterARebuildLeavesTheWalkersOnTheirPaths) {
    ASSERT_TRUE(BuildArena());
    NavMeshAgent& walker = Agent({-15, 0, -15});
    ASSERT_TRUE(walker.SetDestination({-15, 0, 15}));
    NavMeshAgent& wide = Agent({10, 0, 10}, "boss");
    wide.SetRadius(1.2f);
    runtime.StepFrames(5);
    wide.SetEnabled(false);  // back to its pool
    ASSERT_TRUE(BuildArena());
    runtime.StepFrames(5);
    ASSERT_TRUE(walker.HasPath());
    // Out of the pool again: the crowd is already wide enough, so nobody is put back on the mesh anew.
    wide.SetEnabled(true);
    EXPECT_TRUE(walker.HasPath());
    EXPECT_FALSE(walker.PathPending());
}

TEST_F(NavigationTest, WithTheWidestRadiusGivenAFirstWideUnitLeavesTheWalkersOnTheirPaths) {
    Nav().SetWidestAgentRadius(1.2f);
    ASSERT_TRUE(BuildArena());
    NavMeshAgent& walker = Agent({-15, 0, -15});
    ASSERT_TRUE(walker.SetDestination({-15, 0, 15}));
    runtime.StepFrames(5);
    ASSERT_TRUE(walker.HasPath());
    NavMeshAgent& wide = Agent({10, 0, 10}, "boss");
    wide.SetRadius(1.2f);
    EXPECT_TRUE(wide.IsOnNavMesh());
    EXPECT_TRUE(walker.HasPath());
    EXPECT_FALSE(walker.PathPending());
}

TEST_F(NavigationTest, DisabledAgentsLeaveTheCrowdAndEnabledOnesJoinWhereTheyStand) {
    NavMeshAgent& early = Agent({-10, 0, 10}, "early");  // before any mesh exists
    EXPECT_FALSE(early.IsOnNavMesh());
    ASSERT_TRUE(BuildArena());
    EXPECT_TRUE(early.IsOnNavMesh());
    NavMeshAgent& other = Agent({10, 0, 10}, "other");
    EXPECT_EQ(Nav().AgentCount(), 2);
    EXPECT_EQ(Nav().AgentsOnMesh(), 2);
    ASSERT_TRUE(other.SetDestination({10, 0, -10}));
    other.SetEnabled(false);
    EXPECT_EQ(Nav().AgentCount(), 1);
    EXPECT_FALSE(other.HasPath());
    EXPECT_FALSE(other.IsOnNavMesh());
    other.SetEnabled(true);
    EXPECT_TRUE(other.IsOnNavMesh());
    GameObject::Destroy(&other.GetGameObject());
    EXPECT_EQ(Nav().AgentCount(), 1);
}

TEST_F(NavigationTest, AsyncBuildIsBusyUntilAppliedOnTheMainThread) {
    EXPECT_FALSE(Nav().IsBusy());
    std::thread::id raisedOn;
    NavMeshBuildStatus raisedWith = NavMeshBuildStatus::Pending;
    auto op = Nav().BuildAsync(Arena(), Volume({20, 0, 0}, 100, 40), settings);
    op->Completed.Subscribe([&](NavMeshBuildOperation& o) {
        raisedOn = std::this_thread::get_id();
        raisedWith = o.Status();
    });
    EXPECT_TRUE(Nav().IsBusy());
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Generation(), Nav().LatestGeneration());
    // Frames go on until the worker is done; the mesh appears in a frame's update.
    for (int i = 0; i < 600 && !op->IsDone(); ++i) {
        runtime.Step(1.0f / 60.0f);
        if (!op->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(op->WasApplied());
    EXPECT_EQ(raisedWith, NavMeshBuildStatus::Applied);
    EXPECT_EQ(raisedOn, std::this_thread::get_id());
    EXPECT_FALSE(Nav().IsBusy());
    EXPECT_EQ(Nav().AppliedGeneration(), op->Generation());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-15, 0, -15}, 1.0f, hit));
}

TEST_F(NavigationTest, OnlyTheNewestBuildIsApplied) {
    NavMeshHit hit;
    // Two overlapping async builds: the older is superseded, the newer's geometry is what remains.
    std::vector<NavMeshBuildStatus> seen;
    auto older = Nav().BuildAsync(Arena(true), Volume({20, 0, 0}, 100, 40), settings);
    auto newer = Nav().BuildAsync(Arena(false), Volume({20, 0, 0}, 100, 40), settings);
    older->Completed.Subscribe([&](NavMeshBuildOperation& o) { seen.push_back(o.Status()); });
    EXPECT_EQ(older->Status(), NavMeshBuildStatus::Superseded);
    EXPECT_TRUE(Nav().IsBusy());
    Nav().CompletePendingBuilds();
    EXPECT_EQ(seen, std::vector<NavMeshBuildStatus>{NavMeshBuildStatus::Superseded});
    EXPECT_TRUE(newer->WasApplied());
    EXPECT_FALSE(NavMesh::SamplePosition({60, 0, 0}, 1.0f, hit));  // the island was only in the older build
    EXPECT_TRUE(NavMesh::SamplePosition({-15, 0, 0}, 1.0f, hit));

    // A sync build during an async one wins, even if the async one finishes later.
    auto pendingAsync = Nav().BuildAsync(Arena(true), Volume({20, 0, 0}, 100, 40), settings);
    ASSERT_TRUE(Nav().BuildSync(Arena(false), Volume({20, 0, 0}, 100, 40), settings));
    EXPECT_FALSE(Nav().IsBusy());
    EXPECT_EQ(pendingAsync->Status(), NavMeshBuildStatus::Superseded);
    Nav().CompletePendingBuilds();
    runtime.StepFrames(2);
    EXPECT_FALSE(NavMesh::SamplePosition({60, 0, 0}, 1.0f, hit));
    EXPECT_EQ(Nav().AppliedGeneration(), Nav().LatestGeneration());
}

TEST_F(NavigationTest, ExtraDataLivesBesideTheLiveMeshUntilRemoved) {
    ASSERT_TRUE(BuildArena());
    int liveTiles = Nav().TileCount();
    NavMeshHit hit;
    NavMeshDataHandle extra = Nav().AddNavMeshData({Ground({100, 0, 0}, 30, 30)}, Volume({100, 0, 0}, 30, 30), settings);
    ASSERT_TRUE(extra.IsValid());
    EXPECT_TRUE(NavMesh::SamplePosition({100, 0, 0}, 1.0f, hit));
    // It survives rebuilds of the live mesh, synchronous and asynchronous.
    ASSERT_TRUE(BuildArena());
    Nav().BuildAsync(Arena(), Volume({20, 0, 0}, 100, 40), settings);
    Nav().CompletePendingBuilds();
    EXPECT_TRUE(NavMesh::SamplePosition({100, 0, 0}, 1.0f, hit));
    NavMeshAgent& agent = Agent({100, 0, 5});
    EXPECT_TRUE(agent.IsOnNavMesh());

    NavMeshDataHandle second = Nav().AddNavMeshData({Ground({100, 0, 60}, 30, 30)}, Volume({100, 0, 60}, 30, 30), settings);
    EXPECT_EQ(Nav().ExtraDataCount(), 2);
    EXPECT_TRUE(Nav().RemoveNavMeshData(extra));
    EXPECT_FALSE(Nav().RemoveNavMeshData(extra));
    EXPECT_FALSE(NavMesh::SamplePosition({100, 0, 0}, 1.0f, hit));
    EXPECT_FALSE(agent.IsOnNavMesh());  // its ground went with the data
    EXPECT_TRUE(NavMesh::SamplePosition({100, 0, 60}, 1.0f, hit));
    EXPECT_TRUE(Nav().RemoveNavMeshData(second));
    EXPECT_EQ(Nav().TileCount(), liveTiles);

    NavMeshBuildSettings otherGrid = settings;
    otherGrid.tileSize = 32;
    EXPECT_FALSE(Nav().AddNavMeshData({Ground({100, 0, 0}, 30, 30)}, Volume({100, 0, 0}, 30, 30), otherGrid).IsValid());
}

TEST_F(NavigationTest, TheMeshIsTheSameWhateverTheNumberOfBuildThreads) {
    EXPECT_GE(Nav().BuildThreads(), 1);
    Block block = NineAreas(120);
    std::vector<Vector3> probes;
    for (float x = -75.0f; x <= 75.0f; x += 7.3f)
        for (float z = -75.0f; z <= 75.0f; z += 7.9f) probes.push_back({x, 0.0f, z});
    struct Result {
        int tiles = 0, polygons = 0;
        std::vector<Vector3> samples;
    };
    auto build = [&](int threads) {
        Nav().SetBuildThreads(threads);
        EXPECT_TRUE(Nav().BuildSync(block.sources, block.bounds, settings));
        Result r{Nav().TileCount(), Nav().PolygonCount(), {}};
        for (Vector3 p : probes) {
            NavMeshHit hit;
            r.samples.push_back(NavMesh::SamplePosition(p, 2.0f, hit) ? hit.position : Vector3(1e6f, 0, 0));
        }
        return r;
    };
    Result one = build(1), several = build(4);
    EXPECT_EQ(Nav().BuildThreads(), 4);
    EXPECT_GT(one.polygons, 0);
    EXPECT_EQ(one.tiles, several.tiles);
    EXPECT_EQ(one.polygons, several.polygons);
    for (size_t i = 0; i < probes.size(); ++i) EXPECT_TRUE(one.samples[i] == several.samples[i]) << "probe " << i;
}

TEST_F(NavigationTest, GroundThatIsNotLevelKeepsItsHeights) {
    // A low pyramid (its top 1.5 m up, off the centre) beside level ground: the polygons over the
    // pyramid have their corners low on its sides and must still follow it up to the top.
    Vector3 top{1.3f, 1.5f, 0.7f};
    std::vector<Vector3> v{{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}, top};
    std::vector<int32_t> tris{0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    std::vector<NavMeshBuildSource> sources{NavMeshBuildSource::Mesh(v, tris, Matrix4x4::Identity()),
                                            Ground({25, 0, 0}, 20, 20)};
    ASSERT_TRUE(Nav().BuildSync(sources, Volume({7.5f, 0, 0}, 45, 20), settings));
    struct Case {
        Vector3 at;
        float height;
    };
    const Case cases[] = {{{top.x, 2, top.z}, 1.5f}, {{top.x - 3.0f, 2, top.z}, 1.5f * (1.0f - 3.0f / 11.3f)},
                          {{top.x, 2, top.z + 3.0f}, 1.5f * (1.0f - 3.0f / 9.3f)}, {{25, 1, 0}, 0.0f}, {{30, 1, 5}, 0.0f}};
    for (const Case& c : cases) {
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(c.at, 3.0f, hit)) << c.at.x << ", " << c.at.z;
        // Recast keeps heights within a cell height or so of the surface.
        EXPECT_NEAR(hit.position.y, c.height, 0.3f) << c.at.x << ", " << c.at.z;
        EXPECT_NEAR(hit.position.x, c.at.x, 0.3f);
        EXPECT_NEAR(hit.position.z, c.at.z, 0.3f);
    }
}

// Units stand where the mesh is: level ground whose top lies on the cell grid (y 0, or a whole number of
// cells up) gets its mesh exactly at the surface, whatever the build volume's lower end, so nobody floats.
TEST_F(NavigationTest, LevelGroundOnTheCellGridGetsItsMeshAtItsSurface) {
    const float raised = settings.cellHeight * 4.0f;
    std::vector<NavMeshBuildSource> sources{
        Ground({0, 0, 0}, 20, 20),
        NavMeshBuildSource::Box({20.0f, 1.0f, 20.0f}, Matrix4x4::Translate({30.0f, raised - 0.5f, 0.0f}))};
    for (float volumeBottom : {-10.0f, -10.05f, -9.93f, -1.17f}) {
        Bounds volume = Volume({15, 0, 0}, 60, 20);
        volume.SetMinMax({volume.Min().x, volumeBottom, volume.Min().z}, volume.Max());
        ASSERT_TRUE(Nav().BuildSync(sources, volume, settings)) << volumeBottom;
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition({2, 0.5f, 3}, 2.0f, hit)) << volumeBottom;
        EXPECT_NEAR(hit.position.y, 0.0f, 0.005f) << volumeBottom;
        ASSERT_TRUE(NavMesh::SamplePosition({30, raised + 0.5f, 3}, 2.0f, hit)) << volumeBottom;
        EXPECT_NEAR(hit.position.y, raised, 0.005f) << volumeBottom;
        NavMeshAgent& agent = Agent({-3, 0.4f, 2});
        runtime.Step(1.0f / 60.0f);
        EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.005f) << volumeBottom;
        GameObject::Destroy(&agent.GetGameObject());
        runtime.Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(NavigationTest, AgentsChangedDuringAnAsyncBuildKeepTheirNewOrders) {
    ASSERT_TRUE(BuildArena());
    NavMeshDataHandle island = Nav().AddNavMeshData({Ground({100, 0, 0}, 30, 30)}, Volume({100, 0, 0}, 30, 30), settings);
    ASSERT_TRUE(island.IsValid());
    NavMeshAgent& walker = Agent({-15, 0, -15}, "walker");
    NavMeshAgent& steady = Agent({15, 0, -15}, "steady");
    NavMeshAgent& islander = Agent({100, 0, 5}, "islander");
    ASSERT_TRUE(walker.SetDestination({15, 0, 15}));
    ASSERT_TRUE(steady.SetDestination({15, 0, 10}));
    ASSERT_TRUE(islander.SetDestination({105, 0, -5}));
    runtime.StepFrames(10);

    // With extra data beside the live mesh, and without: the apply may not rely on work done on
    // the worker for agents that changed meanwhile.
    for (bool withExtra : {true, false}) {
        if (!withExtra) {
            GameObject::Destroy(&islander.GetGameObject());
            runtime.Step(1.0f / 60.0f);
            ASSERT_TRUE(Nav().RemoveNavMeshData(island));
        }
        auto op = Nav().BuildAsync(Arena(), Volume({20, 0, 0}, 100, 40), settings);
        Vector3 newTarget = withExtra ? Vector3(-15, 0, 15) : Vector3(15, 0, -15);
        ASSERT_TRUE(walker.SetDestination(newTarget));
        NavMeshAgent& late = Agent({-10, 0, 10}, withExtra ? "wide" : "late");
        late.SetRadius(withExtra ? 1.0f : 0.5f);  // a wider agent needs another crowd than the one made ready
        ASSERT_TRUE(late.SetDestination({0, 0, -14}));
        Nav().CompletePendingBuilds();
        ASSERT_TRUE(op->WasApplied());
        EXPECT_EQ(Nav().AgentsOnMesh(), Nav().AgentCount());
        EXPECT_TRUE(Vector3::Distance(walker.Destination(), newTarget) < 0.2f);
        EXPECT_TRUE(Vector3::Distance(steady.Destination(), {15, 0, 10}) < 0.2f);
        EXPECT_TRUE(Vector3::Distance(late.Destination(), {0, 0, -14}) < 0.2f);
        if (withExtra) {
            EXPECT_TRUE(Vector3::Distance(islander.Destination(), {105, 0, -5}) < 0.2f);
        }
        WalkUntilArrived(walker);
        EXPECT_NEAR(walker.GetTransform().Position().x, newTarget.x, 0.2f);
        EXPECT_NEAR(walker.GetTransform().Position().z, newTarget.z, 0.2f);
        WalkUntilArrived(late);
        EXPECT_NEAR(late.GetTransform().Position().z, -14.0f, 0.2f);
        GameObject::Destroy(&late.GetGameObject());
        runtime.Step(1.0f / 60.0f);
    }
}

TEST_F(NavigationTest, ManyAgentsAskForTheirPathsAgainOverAFewFramesAfterARebuild) {
    ASSERT_TRUE(BuildArena());
    std::vector<NavMeshAgent*> crowd;
    for (int i = 0; i < 60; ++i) {
        NavMeshAgent& a = Agent({-18.0f + (i % 10) * 1.5f, 0, -18.0f + (i / 10) * 1.5f});
        ASSERT_TRUE(a.SetDestination({18.0f - (i % 10) * 1.5f, 0, 18.0f - (i / 10) * 1.5f}));
        crowd.push_back(&a);
    }
    runtime.StepFrames(30);
    Nav().BuildAsync(Arena(), Volume({20, 0, 0}, 100, 40), settings);
    Nav().CompletePendingBuilds();
    int pending = 0;
    for (NavMeshAgent* a : crowd) {
        EXPECT_TRUE(a->IsOnNavMesh());
        pending += a->PathPending() ? 1 : 0;
    }
    EXPECT_EQ(pending, 60);
    // Of those still waiting for their turn one goes, one gets new orders and one orders it cannot
    // follow (it keeps its own): none may trip the queue.
    GameObject::Destroy(&crowd.back()->GetGameObject());
    crowd.pop_back();
    ASSERT_TRUE(crowd[50]->SetDestination({0, 0, 15}));
    Vector3 kept = crowd[55]->Destination();
    EXPECT_FALSE(crowd[55]->SetDestination({0, 0, -300}));
    runtime.StepFrames(6);
    for (NavMeshAgent* a : crowd) {
        EXPECT_TRUE(a->HasPath() || a->PathPending());
        EXPECT_FALSE(a->Destination() == a->GetTransform().Position());
    }
    runtime.StepFrames(30);
    int moving = 0;
    for (NavMeshAgent* a : crowd) {
        EXPECT_TRUE(a->HasPath());
        moving += a->Velocity().Magnitude() > 0.5f ? 1 : 0;
    }
    EXPECT_GE(moving, 30);  // the rest are held up by the crowd crossing itself
    EXPECT_TRUE(Vector3::Distance(crowd[50]->Destination(), {0, 0, 15}) < 0.2f);
    EXPECT_TRUE(crowd[55]->Destination() == kept);
}

TEST_F(NavigationTest, BadInputsAreRefusedAndLeaveTheMeshAlone) {
    ASSERT_TRUE(BuildArena());
    uint64_t applied = Nav().AppliedGeneration();
    NavMeshBuildSettings bad = settings;
    bad.cellSize = 0.0f;
    EXPECT_FALSE(Nav().BuildSync(Arena(), Volume({0, 0, 0}, 40, 40), bad));
    auto op = Nav().BuildAsync(Arena(), Volume({0, 0, 0}, 40, 40), bad);
    EXPECT_EQ(op->Status(), NavMeshBuildStatus::Failed);
    EXPECT_FALSE(Nav().IsBusy());
    Bounds huge({0, 0, 0}, {1e7f, 20, 1e7f});
    EXPECT_FALSE(Nav().BuildSync(Arena(), huge, settings));
    EXPECT_EQ(Nav().AppliedGeneration(), applied);
    EXPECT_GE(warnings.size(), 3u);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-15, 0, -15}, 1.0f, hit));
    // Nothing at all to build on: an empty mesh, and agents stay off it.
    ASSERT_TRUE(Nav().BuildSync({}, Volume({0, 0, 0}, 40, 40), settings));
    EXPECT_EQ(Nav().PolygonCount(), 0);
    EXPECT_FALSE(NavMesh::SamplePosition({-15, 0, -15}, 1.0f, hit));
}

} // namespace

namespace {

float Horizontal(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

float PathLength(Vector3 from, const NavMeshPath& path) {
    float sum = 0.0f;
    for (Vector3 corner : path.corners) {
        sum += Vector3::Distance(from, corner);
        from = corner;
    }
    return sum;
}

} // namespace

// Agents with nowhere to go leave steering to those on their way, but the two still meet as bodies.
TEST_F(NavigationTest, IdleAgentsArePushedAsideAndWalkersGoRoundThem) {
    ASSERT_TRUE(Nav().BuildSync({Ground({0, 0, 0}, 40, 40)}, Volume({0, 0, 0}, 40, 40), settings));
    struct Case {
        const char* name;
        Vector3 start;  // of the walker; the idle agent stands at the origin
        bool walks;     // to (8, 0, 0), else it stays without a destination too
        bool pushed;    // the idle one is pushed out of its place
    };
    const Case cases[] = {
        {"walks past the idle one", {-8, 0, 0}, true, false},
        {"put onto the idle one, both idle", {0.3f, 0, 0.1f}, false, true},
        {"put onto the idle one, walks off", {0.3f, 0, 0.1f}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent& idle = Agent({0, 0, 0}, "idle");
        NavMeshAgent& walker = Agent({-8, 0, 0}, "walker");
        runtime.StepFrames(2);
        ASSERT_TRUE(walker.Warp(c.start));
        if (c.walks) {
            ASSERT_TRUE(walker.SetDestination({8, 0, 0}));
        }
        float closest = 1e9f;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            runtime.Step(1.0f / 60.0f);
            if (frame >= 30)  // an overlap the test made is resolved by then
                closest = std::min(closest, Horizontal(idle.GetTransform().Position(), walker.GetTransform().Position()));
        }
        // Never through each other (two radii of 0.5 m).
        EXPECT_GT(closest, 0.9f);
        if (c.walks) {
            EXPECT_LT(Horizontal(walker.GetTransform().Position(), {8, 0, 0}), 0.3f);
        }
        EXPECT_EQ(Horizontal(idle.GetTransform().Position(), {0, 0, 0}) > 0.2f, c.pushed);
        EXPECT_FALSE(idle.HasPath());
        GameObject::Destroy(&idle.GetGameObject());
        GameObject::Destroy(&walker.GetGameObject());
        runtime.Step(1.0f / 60.0f);
    }
}

TEST_F(NavigationTest, FarFromTheFocusAgentsSteerCheaplyYetArriveAndKeepApart) {
    ASSERT_TRUE(Nav().BuildSync({Ground({0, 0, 0}, 60, 60)}, Volume({0, 0, 0}, 60, 60), settings));
    ASSERT_TRUE(Nav().SetCrowdDetail({}));
    const std::vector<Vector3> full = Crossing();
    CrowdDetailSettings detail;
    // Far agents moved every frame, and every other frame by two frames' time.
    for (int stepInterval : {1, 2}) {
        SCOPED_TRACE("far agents moved once in " + std::to_string(stepInterval) + " frames");
        detail.tiers = {{0.0f, CrowdAvoidance::Full, 1}, {20.0f, CrowdAvoidance::None, 8, stepInterval}};
        Nav().ClearDetailFocus();

        // Every agent gets full quality: without tiers, and with the tiers but the focus among the agents.
        ASSERT_TRUE(Nav().SetCrowdDetail(detail));
        Nav().SetDetailFocus({1, 0, 1});
        EXPECT_EQ(Nav().DetailTierAt({8, 0, 0}), 0);
        const std::vector<Vector3> nearFocus = Crossing();
        ASSERT_EQ(nearFocus.size(), full.size());
        for (size_t i = 0; i < full.size(); ++i) ASSERT_TRUE(Vector3::Identical(full[i], nearFocus[i])) << "sample " << i;

        // Far from the focus they steer without avoidance, yet arrive and never walk through one another.
        Nav().SetDetailFocus({0, 0, 200});
        EXPECT_EQ(Nav().DetailTierAt({0, 0, 0}), 1);
        Crossing();
    }

    // Bad tiers are refused and the old ones stay.
    CrowdDetailSettings bad;
    bad.tiers = {{5.0f, CrowdAvoidance::Full, 1}};
    EXPECT_FALSE(Nav().SetCrowdDetail(bad));
    bad.tiers = {{0.0f, CrowdAvoidance::Full, 1}, {10.0f, CrowdAvoidance::None, 0}};
    EXPECT_FALSE(Nav().SetCrowdDetail(bad));
    bad.tiers = {{0.0f, CrowdAvoidance::Full, 1}, {10.0f, CrowdAvoidance::None, 8, 3}};
    EXPECT_FALSE(Nav().SetCrowdDetail(bad));
    bad.tiers = {{0.0f, CrowdAvoidance::Full, 1}, {10.0f, CrowdAvoidance::Light, 8, 2}};  // avoiding needs every frame
    EXPECT_FALSE(Nav().SetCrowdDetail(bad));
    EXPECT_EQ(Nav().CrowdDetail().tiers.size(), 2u);
    Nav().ClearDetailFocus();
    EXPECT_EQ(Nav().DetailTierAt({0, 0, 0}), -1);
}

TEST_F(NavigationTest, RemainingDistanceIsTheLengthOfThePathLeft) {
    // A short way round the arena's block, and a long slalom through a row of walls (many more corners).
    std::vector<NavMeshBuildSource> slalom{Ground({0, 0, 0}, 60, 20)};
    for (int i = 0; i < 9; ++i)
        slalom.push_back(Obstacle({-20.0f + i * 5.0f, 0, i % 2 == 0 ? -2.0f : 2.0f}, {1, 3, 16}));
    struct Case {
        const char* name;
        std::vector<NavMeshBuildSource> sources;
        Bounds volume;
        Vector3 from, to;
        int minCorners;
    };
    const Case cases[] = {
        {"round the block", Arena(), Volume({0, 0, 0}, 40, 40), {-12, 0, -12}, {12, 0, 12}, 2},
        {"slalom", slalom, Volume({0, 0, 0}, 60, 20), {-27, 0, 0}, {27, 0, 0}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Nav().BuildSync(c.sources, c.volume, settings));
        NavMeshAgent& agent = Agent(c.from);
        ASSERT_TRUE(agent.SetDestination(c.to));
        for (int frame = 0; frame < 30 && !agent.HasPath(); ++frame) runtime.Step(1.0f / 60.0f);
        ASSERT_TRUE(agent.HasPath());
        NavMeshPath path;
        ASSERT_TRUE(Nav().CalculatePath(agent.GetTransform().Position(), c.to, path));
        EXPECT_GE(static_cast<int>(path.corners.size()), c.minCorners);
        float left = agent.RemainingDistance();
        EXPECT_NEAR(left, PathLength(agent.GetTransform().Position(), path), 0.05f);
        EXPECT_EQ(agent.RemainingDistance(), left);  // asked again, unchanged
        // On the way it shrinks with the walking, and it is 0 at the end.
        for (int step = 0; step < 4; ++step) {
            runtime.StepFrames(40);
            if (!agent.HasPath()) break;
            float now = agent.RemainingDistance();
            EXPECT_LT(now, left);
            ASSERT_TRUE(Nav().CalculatePath(agent.GetTransform().Position(), c.to, path));
            EXPECT_NEAR(now, PathLength(agent.GetTransform().Position(), path), 0.1f);
            left = now;
        }
        WalkUntilArrived(agent, 60.0f);
        EXPECT_LT(Horizontal(agent.GetTransform().Position(), c.to), 0.1f);
        EXPECT_LT(agent.RemainingDistance(), 0.01f);
        GameObject::Destroy(&agent.GetGameObject());
        runtime.Step(1.0f / 60.0f);
    }
}

// The worker looks up where the agents stand on the mesh it builds; the agents put back on it from
// those lookups stand where a lookup made then would have put them, walkers that moved meanwhile too.
TEST_F(NavigationTest, AgentsPutOnANewMeshFromTheWorkersLookupsStandWhereAFreshLookupPutsThem) {
    ASSERT_TRUE(BuildArena());
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) agents.push_back(&Agent({-16.0f + i * 3.0f, 0, -12.0f}, "idle"));
    agents.push_back(&Agent({-10, 0, 12}, "on the new rock"));
    for (int i = 0; i < 3; ++i) {
        agents.push_back(&Agent({-16.0f, 0, 8.0f + i * 3.0f}, "walker"));
        ASSERT_TRUE(agents.back()->SetDestination({16, 0, 8.0f + i * 3.0f}));
    }
    runtime.StepFrames(20);
    // The new mesh: the ground a quarter metre higher, and a rock where one agent stands.
    std::vector<NavMeshBuildSource> raised{NavMeshBuildSource::Box({40, 1, 40}, Matrix4x4::Translate({0, -0.25f, 0})),
                                           Obstacle({0, 0, 0}, {10, 3, 10}), Obstacle({-10, 0, 12}, {3, 3, 3})};
    auto op = Nav().BuildAsync(raised, Volume({0, 0, 0}, 40, 40), settings);
    // Frames short enough that the walkers move only a little while the worker builds.
    std::vector<Vector3> before;
    for (int frame = 0; frame < 100000 && !op->IsDone(); ++frame) {
        before.clear();
        for (NavMeshAgent* a : agents) before.push_back(a->GetTransform().Position());
        runtime.Step(1e-4f);
    }
    ASSERT_TRUE(op->WasApplied());
    for (size_t i = 0; i < agents.size(); ++i) {
        SCOPED_TRACE(agents[i]->Name() + " " + std::to_string(i));
        ASSERT_TRUE(agents[i]->IsOnNavMesh());
        const Vector3 placed = agents[i]->GetTransform().Position();
        EXPECT_GT(placed.y, before[i].y + 0.1f);
        ASSERT_TRUE(agents[i]->Warp(before[i]));
        EXPECT_LT(Vector3::Distance(agents[i]->GetTransform().Position(), placed), 2e-3f);
    }
    EXPECT_GT(Horizontal(agents[12]->GetTransform().Position(), {-10, 0, 12}), 1.4f);  // beside the rock
}

namespace {

// Frame by frame, per walker: its object's position and whether the crowd moved it (its remaining
// distance, worked out from where the crowd has it, changed).
struct WalkLog {
    std::vector<std::vector<Vector3>> positions;
    std::vector<std::vector<bool>> stepped;
    std::vector<int> arrivedFrame;  // -1: not within 0.3 m of its destination by the end
};

} // namespace

// Far from the squad the crowd moves an agent every other frame by the time of both, half the agents on
// each frame, their objects carrying on along their velocities in between. Walkers going round the
// arena's block that way arrive about as soon as those moved every frame, never cut into the block or
// walk through one another, and move smoothly every frame.
TEST_F(NavigationTest, FarAgentsMovedEveryOtherFrameArriveAsSoonAndKeepClearOfWallsAndOneAnother) {
    ASSERT_TRUE(BuildArena());
    auto walk = [&](int stepInterval) {
        CrowdDetailSettings detail;
        detail.tiers = {{0.0f, CrowdAvoidance::Full, 1}, {20.0f, CrowdAvoidance::None, 8, stepInterval}};
        EXPECT_TRUE(Nav().SetCrowdDetail(detail));
        Nav().SetDetailFocus({0, 0, 300});
        // Eight walkers side by side, the block in the way of most: all round its corners together.
        std::vector<NavMeshAgent*> walkers;
        std::vector<Vector3> targets;
        for (int i = 0; i < 8; ++i) {
            walkers.push_back(&Agent({-15, 0, -5.25f + i * 1.5f}, "walker"));
            targets.push_back({15, 0, 5.25f - i * 1.5f});
        }
        runtime.Step(1.0f / 60.0f);
        for (size_t i = 0; i < walkers.size(); ++i) EXPECT_TRUE(walkers[i]->SetDestination(targets[i]));
        WalkLog log;
        log.positions.resize(walkers.size());
        log.stepped.resize(walkers.size());
        log.arrivedFrame.assign(walkers.size(), -1);
        std::vector<float> left(walkers.size(), -1.0f);
        for (int frame = 0; frame < 25 * 60; ++frame) {
            runtime.Step(1.0f / 60.0f);
            for (size_t i = 0; i < walkers.size(); ++i) {
                const Vector3 p = walkers[i]->GetTransform().Position();
                log.positions[i].push_back(p);
                const float now = walkers[i]->HasPath() ? walkers[i]->RemainingDistance() : 0.0f;
                log.stepped[i].push_back(now != left[i]);
                left[i] = now;
                if (log.arrivedFrame[i] < 0 && Horizontal(p, targets[i]) < 0.3f) log.arrivedFrame[i] = frame;
            }
        }
        for (NavMeshAgent* a : walkers) GameObject::Destroy(&a->GetGameObject());
        runtime.Step(1.0f / 60.0f);
        return log;
    };
    const WalkLog every = walk(1);
    const WalkLog other = walk(2);
    const float frameWay = 3.5f / 60.0f;  // the agents' top speed by default
    for (const WalkLog* log : {&every, &other}) {
        SCOPED_TRACE(log == &every ? "moved every frame" : "moved every other frame");
        const size_t n = log->positions.size();
        const size_t frames = log->positions[0].size();
        float closest = 1e9f, deepest = 1e9f;
        for (size_t f = 30; f < frames; ++f)
            for (size_t i = 0; i < n; ++i) {
                const Vector3 p = log->positions[i][f];
                // The block's faces stand 5 m from its middle; the mesh keeps an agent's middle a radius off.
                deepest = std::min(deepest, std::max(std::fabs(p.x), std::fabs(p.z)) - 5.0f);
                for (size_t j = i + 1; j < n; ++j) closest = std::min(closest, Horizontal(p, log->positions[j][f]));
            }
        EXPECT_GT(deepest, 0.4f);
        EXPECT_GT(closest, 0.8f);  // two radii of 0.5 m, a little squeezed at the corners
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE("walker " + std::to_string(i));
            ASSERT_GE(log->arrivedFrame[i], 0);
            // Never a jump: the crowd's pushes come with a step, two frames' worth of them after a rest, yet
            // no frame moves an object more than two frames' way at top speed.
            for (int f = 1; f < log->arrivedFrame[i]; ++f)
                ASSERT_LT(Horizontal(log->positions[i][f], log->positions[i][f - 1]), 2.0f * frameWay) << "frame " << f;
        }
    }
    // About as soon: on average and the last of them. (Which walker gets round the corners first differs:
    // the crowd's pushes come in other steps.)
    auto mean = [](const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / v.size(); };
    auto last = [](const std::vector<int>& v) { return *std::max_element(v.begin(), v.end()); };
    EXPECT_NEAR(mean(other.arrivedFrame), mean(every.arrivedFrame), 0.08 * mean(every.arrivedFrame));
    EXPECT_NEAR(last(other.arrivedFrame), last(every.arrivedFrame), 0.08 * last(every.arrivedFrame));
    // Moved every other frame, half of them on each frame while all are under way; their objects still
    // move on every frame.
    const int lastStart = 20, firstArrival = *std::min_element(other.arrivedFrame.begin(), other.arrivedFrame.end());
    for (int f = lastStart; f < firstArrival; ++f) {
        int stepped = 0;
        for (size_t i = 0; i < other.stepped.size(); ++i) {
            stepped += other.stepped[i][f] ? 1 : 0;
            EXPECT_TRUE(every.stepped[i][f]) << "frame " << f;
            EXPECT_GT(Horizontal(other.positions[i][f], other.positions[i][f - 1]), 0.0f) << "frame " << f;
        }
        EXPECT_EQ(stepped, 4) << "frame " << f;
    }
}

// A far walker coming near the focus is moved every frame from then on, takes the time it rested with
// its next step (no lost frame), and arrives when one moved every frame all the way does.
TEST_F(NavigationTest, AWalkerComingNearTheFocusIsMovedEveryFrameFromThenOn) {
    ASSERT_TRUE(Nav().BuildSync({Ground({0, 0, 0}, 60, 20)}, Volume({0, 0, 0}, 60, 20), settings));
    const Vector3 from{-27, 0, 0}, to{27, 0, 0};
    auto walk = [&](int stepInterval, std::vector<bool>& stepped, std::vector<float>& xs) {
        CrowdDetailSettings detail;
        detail.tiers = {{0.0f, CrowdAvoidance::Full, 1}, {20.0f, CrowdAvoidance::None, 8, stepInterval}};
        EXPECT_TRUE(Nav().SetCrowdDetail(detail));
        Nav().SetDetailFocus(to);  // the tiers' border at x = 7
        NavMeshAgent& walker = Agent(from);
        runtime.Step(1.0f / 60.0f);
        EXPECT_TRUE(walker.SetDestination(to));
        float left = -1.0f;
        int arrived = -1;
        for (int frame = 0; frame < 25 * 60 && arrived < 0; ++frame) {
            runtime.Step(1.0f / 60.0f);
            const float now = walker.HasPath() ? walker.RemainingDistance() : 0.0f;
            stepped.push_back(now != left);
            left = now;
            xs.push_back(walker.GetTransform().Position().x);
            if (Horizontal(walker.GetTransform().Position(), to) < 0.05f) arrived = frame;
        }
        GameObject::Destroy(&walker.GetGameObject());
        runtime.Step(1.0f / 60.0f);
        return arrived;
    };
    std::vector<bool> steppedEvery, stepped;
    std::vector<float> xsEvery, xs;
    const int arrivedEvery = walk(1, steppedEvery, xsEvery);
    const int arrived = walk(2, stepped, xs);
    ASSERT_GE(arrivedEvery, 0);
    ASSERT_GE(arrived, 0);
    EXPECT_NEAR(arrived, arrivedEvery, 2);
    int restedFar = 0;
    for (size_t f = 10; f < xs.size(); ++f) {
        if (xs[f] < 5.0f) restedFar += stepped[f] ? 0 : 1;          // far: every other frame a rest
        if (xs[f] > 7.5f && f + 1 < xs.size()) {
            EXPECT_TRUE(stepped[f]) << "frame " << f;  // near: every frame
        }
        EXPECT_GT(xs[f], xs[f - 1]) << "frame " << f;  // on its way every frame
        // As far as the one moved every frame is by then, give or take a frame's way.
        if (f < xsEvery.size() && xs[f] > 7.5f) {
            EXPECT_NEAR(xs[f], xsEvery[f], 0.1f) << "frame " << f;
        }
    }
    EXPECT_GT(restedFar, 200);  // some 9 s of its walk far out: 270 rests
}

// Agents with nowhere to go that stand still, away from any agent on the move, are left out of the crowd's
// step until one comes near. Packs standing about while walkers go through and past them, a pack sent off
// and stopped again, an agent warped into a pack, one made inside a pack and a pack member grown wider:
// every object stands and moves on every frame exactly as in a crowd that steps them all, near the focus
// and far from it, though most of them rest most of the time.
TEST_F(NavigationTest, IdleAgentsRestUntilAnotherComesNearAndMoveAsIfStepped) {
    Nav().SetWidestAgentRadius(1.5f);  // a pack member grows within the crowd's width
    ASSERT_TRUE(Nav().BuildSync({Ground({0, 0, 0}, 60, 60)}, Volume({0, 0, 0}, 60, 60), settings));
    struct Run {
        std::vector<Vector3> samples;  // every object's position and velocity, frame by frame
        int restingFrames = 0;         // agents resting, summed over the frames
        float packPushed = 0.0f;       // how far the walker pushed the pack it walks through
    };
    auto run = [&](bool rest) {
        Nav().SetIdleAgentsRest(rest);
        Run r;
        std::vector<NavMeshAgent*> all;
        auto pack = [&](Vector3 centre, int count) {
            std::vector<NavMeshAgent*> members;
            for (int i = 0; i < count; ++i) {
                const float angle = 6.2832f * static_cast<float>(i) / static_cast<float>(count);
                members.push_back(&Agent(centre + Vector3{std::cos(angle) * 1.3f, 0, std::sin(angle) * 1.3f}, "idle"));
            }
            all.insert(all.end(), members.begin(), members.end());
            return members;
        };
        const std::vector<NavMeshAgent*> through = pack({-12, 0, -12}, 6), past = pack({12, 0, -12}, 6),
                                         sent = pack({0, 0, 14}, 6);
        NavMeshAgent& walkerThrough = Agent({-24, 0, -12}, "walker");
        walkerThrough.SetPushesThroughCrowd(true);
        NavMeshAgent& walkerPast = Agent({24, 0, -9.6f}, "walker");
        all.push_back(&walkerThrough);
        all.push_back(&walkerPast);
        runtime.StepFrames(2);
        EXPECT_TRUE(walkerThrough.SetDestination({0, 0, -12}));
        EXPECT_TRUE(walkerPast.SetDestination({0, 0, -9.6f}));
        std::vector<Vector3> packStart;
        for (NavMeshAgent* a : through) packStart.push_back(a->GetTransform().Position());
        for (int frame = 0; frame < 9 * 60; ++frame) {
            if (frame == 120)
                for (size_t i = 0; i < sent.size(); ++i) sent[i]->SetDestination({-6.0f + 2.0f * static_cast<float>(i), 0, 20});
            if (frame == 200)
                for (NavMeshAgent* a : sent) a->ResetPath();
            if (frame == 260) {
                EXPECT_TRUE(past[0]->Warp({12, 0, -12}));  // into the pack's middle
            }
            if (frame == 300) all.push_back(&Agent({-12.6f, 0, -12}, "new"));
            if (frame == 380) sent[2]->SetRadius(1.4f);
            runtime.Step(1.0f / 60.0f);
            r.restingFrames += Nav().IdleAgentsResting();
            for (NavMeshAgent* a : all) {
                r.samples.push_back(a->GetTransform().Position());
                r.samples.push_back(a->Velocity());
            }
            for (size_t i = 0; i < through.size(); ++i)
                r.packPushed = std::max(r.packPushed, Horizontal(through[i]->GetTransform().Position(), packStart[i]));
        }
        for (NavMeshAgent* a : all) GameObject::Destroy(&a->GetGameObject());
        // Both runs start on the same frame of the far tier's pace and shortcut checks (544 frames a run).
        runtime.StepFrames(2);
        return r;
    };
    struct Case {
        const char* name;
        bool tiers;
        Vector3 focus;
    };
    const Case cases[] = {
        {"no tiers", false, {}},
        {"near the focus", true, {0, 0, 0}},
        {"far from the focus, moved every other frame", true, {0, 0, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrowdDetailSettings detail;
        if (c.tiers)
            detail.tiers = {{0.0f, CrowdAvoidance::Full, 1}, {12.0f, CrowdAvoidance::Light, 4},
                            {40.0f, CrowdAvoidance::None, 8, 2}};
        ASSERT_TRUE(Nav().SetCrowdDetail(detail));
        Nav().SetDetailFocus(c.focus);
        const Run stepped = run(false);
        const Run resting = run(true);
        EXPECT_EQ(stepped.restingFrames, 0);
        // Of some 19 agents over 540 frames, most rest most of the time...
        EXPECT_GT(resting.restingFrames, 5000);
        // ...yet the walker pushed its way through a pack.
        EXPECT_GT(resting.packPushed, 0.3f);
        ASSERT_EQ(stepped.samples.size(), resting.samples.size());
        for (size_t i = 0; i < stepped.samples.size(); ++i)
            ASSERT_TRUE(Vector3::Identical(stepped.samples[i], resting.samples[i]))
                << "sample " << i << ": " << stepped.samples[i].x << " " << stepped.samples[i].y << " "
                << stepped.samples[i].z << " / " << resting.samples[i].x << " " << resting.samples[i].y << " "
                << resting.samples[i].z;
    }
    Nav().SetIdleAgentsRest(true);
    Nav().ClearDetailFocus();
}

// Writes `value` over the stack below the caller, where the next call's frames will lie (its own frame
// stays on the real stack under the address sanitizer, as the crowd library's do).
__attribute__((noinline, no_sanitize_address)) void FillStackBelow(float value) {
    volatile float junk[16384];
    for (float& f : const_cast<float(&)[16384]>(junk)) f = value;
}

// Two groups crossing each other far from the focus steer with the light avoidance pattern: they walk the
// same way whatever the memory under the crowd's step held before it (a pattern sample left unset would
// be scored from it).
TEST_F(NavigationTest, LightAvoidanceSteersTheSameWhateverTheStackHeld) {
    ASSERT_TRUE(Nav().BuildSync({Ground({0, 0, 0}, 60, 60)}, Volume({0, 0, 0}, 60, 60), settings));
    CrowdDetailSettings detail;
    detail.tiers = {{0.0f, CrowdAvoidance::Full, 1}, {10.0f, CrowdAvoidance::Light, 1}};
    ASSERT_TRUE(Nav().SetCrowdDetail(detail));
    Nav().SetDetailFocus({0, 0, 300});
    auto run = [&](float dirt) {
        std::vector<NavMeshAgent*> all;
        for (int i = 0; i < 5; ++i) {
            const float z = -4.0f + 2.0f * static_cast<float>(i);
            all.push_back(&Agent({-10, 0, z}, "east"));
            all.push_back(&Agent({10, 0, z + 1.0f}, "west"));
        }
        runtime.Step(1.0f / 60.0f);
        for (size_t i = 0; i < all.size(); ++i) {
            const Vector3 at = all[i]->GetTransform().Position();
            EXPECT_TRUE(all[i]->SetDestination({-at.x, 0, at.z}));
        }
        std::vector<Vector3> samples;
        for (int frame = 0; frame < 6 * 60; ++frame) {
            FillStackBelow(dirt);
            runtime.Step(1.0f / 60.0f);
            for (NavMeshAgent* a : all) {
                samples.push_back(a->GetTransform().Position());
                samples.push_back(a->Velocity());
            }
        }
        EXPECT_EQ(Nav().DetailTierAt(all[0]->GetTransform().Position()), 1);
        for (NavMeshAgent* a : all) GameObject::Destroy(&a->GetGameObject());
        runtime.Step(1.0f / 60.0f);
        return samples;
    };
    const std::vector<Vector3> first = run(0.45f), second = run(-0.45f);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_TRUE(Vector3::Identical(first[i], second[i]))
            << "sample " << i << ": " << first[i].x << " " << first[i].z << " / " << second[i].x << " " << second[i].z;
    Nav().ClearDetailFocus();
}
