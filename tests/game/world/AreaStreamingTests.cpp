#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "WorldTestScene.h"

using engine::Vector2Int;
using worldtest::AreaCall;

namespace {

// What a crossing from (0, 0) to (1, 0) tells, one content per area: the west column leaves, the east one
// joins, each in slot order.
std::vector<AreaCall> EastCrossingCalls() {
    return {{{-1, 1}, "unloaded"}, {{-1, 0}, "unloaded"}, {{-1, -1}, "unloaded"},
            {{2, 1}, "loaded"},    {{2, 0}, "loaded"},    {{2, -1}, "loaded"}};
}

class AreaStreaming : public worldtest::WorldTestScene {
protected:
    void SetUp() override {
        BuildWorld(worldtest::GridAreas(-3, 4, -3, 3));
        midPoint = AreaCentre(0, 0);
        manager->SetupNavigation(midPoint);
        calls.clear();
    }
    /// Walks the mid point into another area and lets the area check start its rebuild.
    void WalkTo(int x, int y) {
        midPoint = AreaCentre(x, y);
        TickAreaCheck();
    }
    // The squad crosses two borders before the first rebuild is done. Whichever order the worker
    // finishes in, the end state is the newest block: no area of the start block is left loaded, and
    // the areas of the middle block that are in the newest one are loaded although that middle block
    // never was.
    void CrossTwoBordersBeforeTheFirstBuildEnds(bool olderFinishesLast) {
        WalkTo(1, 0);
        size_t first = navigation->Last();
        WalkTo(2, 0);
        size_t second = navigation->Last();
        ASSERT_NE(first, second);
        if (olderFinishesLast) {
            navigation->Finish(second);
            navigation->Finish(first);
        } else {
            navigation->Finish(first);
            EXPECT_TRUE(calls.empty()) << "the older build must not load its (stale) block";
            EXPECT_TRUE(manager->navMeshBuilder->IsBusy());
            navigation->Finish(second);
        }
        RunLoadQueue();
        EXPECT_FALSE(manager->navMeshBuilder->IsBusy());
        EXPECT_EQ(LoadedAreas(), BlockOf(2, 0));
        EXPECT_EQ(CallsOf("loaded").size(), 6u);   // columns 2 and 3
        EXPECT_EQ(CallsOf("unloaded").size(), 6u); // columns -1 and 0
        EXPECT_EQ(calls.size(), 12u);
    }
};

TEST_F(AreaStreaming, StartUpLoadsTheBlockWithOneSynchronousBuild) {
    EXPECT_EQ(LoadedAreas(), BlockOf(0, 0));
    ASSERT_EQ(navigation->builds.size(), 1u);
    EXPECT_FALSE(navigation->builds[0].async);
    EXPECT_EQ(navigation->builds[0].sources.size(), 9u); // one ground piece per area
    EXPECT_FALSE(manager->navMeshBuilder->IsBusy());
}

TEST_F(AreaStreaming, CrossingEastUnloadsThreeLoadsThreeAndLeavesSixAlone) {
    WalkTo(1, 0);
    ASSERT_EQ(navigation->builds.size(), 2u);
    EXPECT_TRUE(navigation->builds[1].async);
    // Nothing changes until the mesh of the new block is live.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(manager->navMeshBuilder->IsBusy());
    navigation->Finish(1);
    EXPECT_FALSE(manager->navMeshBuilder->IsBusy());
    RunLoadQueue();
    // Slot by slot, only the columns that changed are told: the west column leaves, the east one joins.
    EXPECT_EQ(calls, EastCrossingCalls());
    EXPECT_EQ(LoadedAreas(), BlockOf(1, 0));
}

TEST_F(AreaStreaming, TheSquadIsCheckedOnlyOnTheTicker) {
    midPoint = AreaCentre(1, 0);
    runtime.StepFrames(10, 0.01f); // 0.1 s of a 0.25 s interval
    EXPECT_EQ(navigation->builds.size(), 1u);
    runtime.StepFrames(20, 0.01f);
    EXPECT_EQ(navigation->builds.size(), 2u);
    // Standing still in the new area starts nothing more.
    runtime.StepFrames(100, 0.01f);
    EXPECT_EQ(navigation->builds.size(), 2u);
}

TEST_F(AreaStreaming, OnlyTheNewestOfOverlappingBuildsLoadsAndNothingStaysBehind) {
    CrossTwoBordersBeforeTheFirstBuildEnds(false);
}

TEST_F(AreaStreaming, AnOlderBuildFinishingLastChangesNothing) { CrossTwoBordersBeforeTheFirstBuildEnds(true); }

TEST_F(AreaStreaming, ATeleportWinsOverAWalkingBuildThatFinishesLate) {
    WalkTo(1, 0);
    size_t walking = navigation->Last();
    midPoint = AreaCentre(-2, 2);
    manager->ForceSetUpNewAreas();
    EXPECT_FALSE(navigation->builds.back().async);
    EXPECT_FALSE(manager->navMeshBuilder->IsBusy()) << "a teleport waits for IsBusy after its own build";
    EXPECT_EQ(LoadedAreas(), BlockOf(-2, 2));
    calls.clear();
    navigation->Finish(walking);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(LoadedAreas(), BlockOf(-2, 2));
}

TEST_F(AreaStreaming, ForcedSetUpInTheSameAreaDoesNothing) {
    midPoint = AreaCentre(0, 0) + engine::Vector3{1.0f, 0.0f, 1.0f};
    manager->ForceSetUpNewAreas();
    EXPECT_EQ(navigation->builds.size(), 1u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AreaStreaming, BlockSlotsWithoutAnAreaStayEmpty) {
    // (4, 0) is on the east edge: its block has three indexes no area has.
    midPoint = AreaCentre(4, 0);
    manager->ForceSetUpNewAreas();
    EXPECT_EQ(navigation->builds.back().sources.size(), 6u);
    EXPECT_EQ(LoadedAreas(), Sorted({{3, -1}, {3, 0}, {3, 1}, {4, -1}, {4, 0}, {4, 1}}));
    const auto& slots = manager->CurrentAreas();
    EXPECT_EQ(slots[6].Get(), nullptr);
    EXPECT_EQ(slots[7].Get(), nullptr);
    EXPECT_EQ(slots[8].Get(), nullptr);
}

TEST_F(AreaStreaming, PastTheWorldsEdgeTheLastExistingAreaStaysTheSquadsArea) {
    midPoint = AreaCentre(4, 0);
    manager->ForceSetUpNewAreas();
    const size_t builds = navigation->builds.size();
    const std::vector<Vector2Int> block = LoadedAreas();
    // Stepping over the edge and back: the block must not drop to the few areas around the missing one.
    for (int step = 0; step < 3; ++step) {
        WalkTo(5, 0);
        EXPECT_EQ(manager->CurrentAreaIndex(), Vector2Int(4, 0));
        WalkTo(4, 0);
    }
    EXPECT_EQ(navigation->builds.size(), builds) << "no rebuild for a squad that never left an existing area";
    EXPECT_EQ(LoadedAreas(), block);
}

TEST_F(AreaStreaming, ALockedAreaIsMarkedLoadedSilentlyAndWokenWhenUnlocked) {
    Area(2, 0)->SetLocked(true);
    Area(0, 1)->SetLocked(true); // already loaded: locking tells nobody
    EXPECT_TRUE(calls.empty());

    WalkTo(1, 0);
    navigation->Finish(navigation->Last());
    RunLoadQueue();
    EXPECT_TRUE(Area(2, 0)->isLoaded);
    for (const AreaCall& call : calls) EXPECT_FALSE(call.area == Vector2Int(2, 0));

    // Leaving the block calls nothing and keeps the mark.
    calls.clear();
    midPoint = AreaCentre(-2, 0);
    manager->ForceSetUpNewAreas();
    EXPECT_TRUE(Area(2, 0)->isLoaded);
    for (const AreaCall& call : calls) EXPECT_FALSE(call.area == Vector2Int(2, 0));

    // Unlocking a marked area wakes its contents, even though the squad has left.
    calls.clear();
    Area(2, 0)->SetLocked(false);
    EXPECT_EQ(calls, (std::vector<AreaCall>{{{2, 0}, "loaded"}}));
    // Unlocking again (a lock initialised as paid after the area was loaded) does not wake it twice.
    calls.clear();
    Area(2, 0)->SetLocked(false);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AreaStreaming, ExtraAreaForAPanLoadsOutsideTheBlockAndIsDroppedAfter) {
    manager->BuildExtraArea(AreaCentre(4, 3));
    EXPECT_EQ(calls, (std::vector<AreaCall>{{{4, 3}, "loaded"}}));
    ASSERT_EQ(navigation->extraBuilds.size(), 1u);
    EXPECT_EQ(navigation->extraBuilds[0].sources.size(), 1u);
    // The extra volume encloses the origin and the area, 20 high.
    EXPECT_TRUE(navigation->extraBuilds[0].bounds.Contains(engine::Vector3::Zero()));
    EXPECT_TRUE(navigation->extraBuilds[0].bounds.Contains(AreaCentre(4, 3)));
    EXPECT_FLOAT_EQ(navigation->extraBuilds[0].bounds.Size().y, 20.0f);

    // An area of the block is refused: not listed, not built, not loaded twice.
    calls.clear();
    manager->BuildExtraArea(Vector2Int{1, 1});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(navigation->extraBuilds.size(), 1u);
    EXPECT_EQ(manager->BuiltExtraAreas().size(), 1u);

    // A second pan before the removal replaces the extra mesh rather than adding another.
    manager->BuildExtraArea(AreaCentre(-3, -3));
    EXPECT_EQ(navigation->extraLive, 1);
    EXPECT_EQ(manager->BuiltExtraAreas().size(), 2u);

    calls.clear();
    manager->RemoveExtraArea();
    EXPECT_EQ(calls, (std::vector<AreaCall>{{{4, 3}, "unloaded"}, {{-3, -3}, "unloaded"}}));
    EXPECT_EQ(navigation->extraLive, 0);
    EXPECT_TRUE(manager->BuiltExtraAreas().empty());
    EXPECT_EQ(LoadedAreas(), BlockOf(0, 0));
}

TEST_F(AreaStreaming, AnExtraAreaTheBlockTookInStaysLoadedAfterThePan) {
    manager->BuildExtraArea(Vector2Int{2, 0});
    WalkTo(1, 0);
    navigation->Finish(navigation->Last());
    RunLoadQueue();
    calls.clear();
    manager->RemoveExtraArea();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(LoadedAreas(), BlockOf(1, 0));
}

TEST_F(AreaStreaming, ADestroyedContentIsSkipped) {
    auto* loadable = Area(2, 0)->propsRoot->GetComponent<worldtest::RecordingLoadable>();
    engine::GameObject::Destroy(loadable);
    WalkTo(1, 0);
    navigation->Finish(navigation->Last());
    RunLoadQueue();
    EXPECT_EQ(CallsOf("loaded").size(), 2u);
    EXPECT_TRUE(Area(2, 0)->isLoaded);
}

// While walking, the contents of the areas that joined or left the block are told a few a frame.
class AreaLoadQueue : public worldtest::WorldTestScene {
protected:
    void Start(int contents, int pieces = 0) {
        BuildWorld(worldtest::GridAreas(-3, 4, -3, 3), worldtest::TestSettings(), contents, [&](EnvironmentArea& area) {
            if (pieces == 0 || area.areaIndex != Vector2Int(2, 0)) return;
            piecewise = &area.propsRoot->AddComponent<worldtest::PiecewiseLoadable>();
            piecewise->area = area.areaIndex;
            piecewise->content = contents;
            piecewise->pieces = pieces;
            piecewise->log = &calls;
        });
        midPoint = AreaCentre(0, 0);
        manager->SetupNavigation(midPoint);
        manager->loadPassBudgetMs = 0.0f;  // one content a frame
        calls.clear();
    }
    // Moves the mid point, runs frames until the area check has started the rebuild and finishes it.
    void CrossTo(int x, int y) {
        midPoint = AreaCentre(x, y);
        const size_t before = navigation->builds.size();
        for (int frame = 0; frame < 30 && navigation->builds.size() == before; ++frame) runtime.Step(1.0f / 60.0f);
        ASSERT_GT(navigation->builds.size(), before);
        navigation->Finish(navigation->Last());
    }
    // Replays the calls since the start block was loaded: no content is told what it already is, and at the
    // end every content is awake exactly when its area is marked loaded.
    void ExpectContentsFollowTheirAreas() const {
        const auto start = BlockOf(0, 0);
        std::map<std::pair<Vector2Int, int>, bool> awake;
        for (const AreaCall& call : calls) {
            auto [at, added] = awake.emplace(std::pair{call.area, call.content},
                                             std::find(start.begin(), start.end(), call.area) != start.end());
            const bool wake = call.what == "loaded";
            EXPECT_NE(at->second, wake) << call << " told twice";
            at->second = wake;
        }
        for (const auto& [key, isAwake] : awake) EXPECT_EQ(isAwake, Area(key.first.x, key.first.y)->isLoaded) << key.first.x << ", " << key.first.y;
    }
    // With no time to spare, each frame tells at most one content (or one piece of a load).
    void RunQueueOneStepAFrame(int frames) {
        size_t told = calls.size();
        for (int frame = 0; frame < frames; ++frame) {
            runtime.Step(1.0f / 60.0f);
            EXPECT_LE(calls.size(), told + 1) << "frame " << frame;
            told = calls.size();
        }
        EXPECT_FALSE(manager->IsLoadPassPending());
    }
    std::vector<std::string> PiecewiseCalls() const {
        std::vector<std::string> out;
        for (const AreaCall& call : calls)
            if (call.area == Vector2Int(2, 0) && call.content == piecewise->content) out.push_back(call.what);
        return out;
    }
    worldtest::PiecewiseLoadable* piecewise = nullptr;

    std::vector<AreaCall> CallsIn(int column) const {
        std::vector<AreaCall> out;
        for (const AreaCall& call : calls)
            if (call.area.x == column) out.push_back(call);
        return out;
    }
};

TEST_F(AreaLoadQueue, TheBlockChangesAtOnceAndItsContentsAreToldOverTheFollowingFrames) {
    Start(1);
    CrossTo(1, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(LoadedAreas(), BlockOf(1, 0));
    EXPECT_TRUE(manager->IsLoadPassPending());
    RunQueueOneStepAFrame(10);
    EXPECT_EQ(calls, EastCrossingCalls());
}

TEST_F(AreaLoadQueue, AGenerousBudgetTellsEveryContentInOneFrame) {
    Start(4);
    manager->loadPassBudgetMs = 1000.0f;
    CrossTo(1, 0);
    runtime.StepFrames(2, 1.0f / 60.0f);  // the frame that put the mesh in place tells nobody
    EXPECT_FALSE(manager->IsLoadPassPending());
    EXPECT_EQ(calls.size(), 24u);
    ExpectContentsFollowTheirAreas();
}

TEST_F(AreaLoadQueue, UnloadsOfALaterCrossingComeBeforeTheLoadsStillQueued) {
    Start(10);
    CrossTo(1, 0);
    CrossTo(2, 0);  // while the first crossing's contents are still being told
    ASSERT_TRUE(manager->IsLoadPassPending());
    RunLoadQueue();
    const auto firstLoad = std::find_if(calls.begin(), calls.end(), [](const AreaCall& c) { return c.what == "loaded"; });
    EXPECT_TRUE(std::none_of(firstLoad, calls.end(), [](const AreaCall& c) { return c.what == "unloaded"; }));
    EXPECT_EQ(LoadedAreas(), BlockOf(2, 0));
    EXPECT_EQ(CallsOf("unloaded").size(), 60u);  // columns -1 and 0
    EXPECT_EQ(CallsOf("loaded").size(), 60u);    // columns 2 and 3
    ExpectContentsFollowTheirAreas();
}

TEST_F(AreaLoadQueue, AnAreaThatLeavesBeforeItsContentsWokeIsNeverWoken) {
    Start(10);
    CrossTo(1, 0);
    CrossTo(0, 0);  // back before the 30 unloads of column -1 are done, so no load of column 2 has run
    RunLoadQueue();
    EXPECT_TRUE(CallsIn(2).empty());
    // Column -1's contents put to sleep are woken again; the rest were never told anything.
    const auto west = CallsIn(-1);
    ASSERT_FALSE(west.empty());
    EXPECT_EQ(west.size() % 2, 0u);
    EXPECT_LT(west.size(), 60u);
    EXPECT_EQ(LoadedAreas(), BlockOf(0, 0));
    ExpectContentsFollowTheirAreas();
}

TEST_F(AreaLoadQueue, AnAreaTurnedBackTwiceMidwayEndsWithEveryContentAsItsArea) {
    Start(10);
    EnvironmentArea* area = Area(3, 3);  // outside the block: asleep, and no frame runs its pass
    auto steps = [area](int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(area->RunPendingStep());
    };
    // Six woken, three of them put back to sleep, then woken again: all ten end awake.
    area->QueueLoadArea();
    steps(6);
    area->QueueUnloadArea();
    steps(3);
    area->QueueLoadArea();
    area->FinishPendingNotifications();
    EXPECT_TRUE(area->isLoaded);
    ExpectContentsFollowTheirAreas();
    // And the other way round: all ten end asleep.
    area->QueueUnloadArea();
    steps(7);
    area->QueueLoadArea();
    steps(2);
    area->QueueUnloadArea();
    area->FinishPendingNotifications();
    EXPECT_FALSE(area->isLoaded);
    ExpectContentsFollowTheirAreas();
}

TEST_F(AreaLoadQueue, AContentThatLoadsInPiecesGoesOnAPieceAStepUntilDone) {
    Start(1, 3);
    CrossTo(1, 0);
    RunQueueOneStepAFrame(20);
    EXPECT_EQ(PiecewiseCalls(), (std::vector<std::string>{"loaded", "piece", "piece", "piece"}));
    EXPECT_EQ(calls.size(), 10u);  // three unloads, four loads and the three pieces of one of them
}

TEST_F(AreaLoadQueue, AnAreaLeavingMidwayThroughALoadInPiecesEndsItWithTheUnload) {
    Start(1, 50);
    CrossTo(1, 0);
    CrossTo(0, 0);
    RunLoadQueue();
    const auto told = PiecewiseCalls();
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(told.front(), "loaded");
    EXPECT_EQ(told.back(), "unloaded");
    EXPECT_EQ(std::count(told.begin(), told.end(), "piece") + 2, static_cast<long>(told.size()));
    EXPECT_FALSE(piecewise->IsAreaLoadPending());
}

TEST_F(AreaLoadQueue, ATeleportTellsWhatIsQueuedThenItsOwnPassAtOnce) {
    Start(3);
    CrossTo(1, 0);
    midPoint = AreaCentre(-2, 2);
    manager->ForceSetUpNewAreas();
    EXPECT_FALSE(manager->IsLoadPassPending());
    EXPECT_EQ(LoadedAreas(), BlockOf(-2, 2));
    ExpectContentsFollowTheirAreas();
}

} // namespace

namespace {

class AreaRegistry : public worldtest::WorldTestScene {};

TEST_F(AreaRegistry, ADuplicateIndexIsLeftOutWithAnError) {
    auto areas = worldtest::GridAreas(0, 1, 0, 0);
    areas.push_back(areas[0]);
    worldtest::LogLines errors(engine::LogLevel::Error);
    BuildWorld(areas);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("area (0, 0) of \"Area (0, 0)\" is already taken"), std::string::npos) << errors.lines[0];
    EXPECT_EQ(manager->AllEnvironmentAreas().size(), 2u);
    EXPECT_EQ(manager->GetArea({0, 0}), manager->spawnedAreas[0].Get());
    EXPECT_EQ(manager->GetArea({5, 5}), nullptr);
}

TEST_F(AreaRegistry, InitialisePutsEveryContentToSleepOnce) {
    BuildWorld(worldtest::GridAreas(0, 1, 0, 0));
    // BuildWorld clears the calls made by Initialize; build another world to look at them.
    auto* second = WorldBuilder::Build(worldtest::TestSettings(), worldtest::GridAreas(5, 5, 5, 5));
    second->navMeshBuilder->SetBackend(navigation);
    auto& loadable = second->spawnedAreas[0]->buildingsRoot->AddComponent<worldtest::RecordingLoadable>();
    loadable.area = {5, 5};
    loadable.log = &calls;
    // Inactive contents are collected too.
    loadable.GetGameObject().SetActive(false);
    second->Initialize();
    EXPECT_EQ(calls, (std::vector<AreaCall>{{{5, 5}, "init"}}));
    EXPECT_FALSE(second->spawnedAreas[0]->isLoaded);
}

} // namespace
