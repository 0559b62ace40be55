#include <gtest/gtest.h>

#include "WorldTestScene.h"

using engine::Vector2Int;
using worldtest::AreaCall;

namespace {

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
    // Slot by slot, only the columns that changed are told: the west column leaves, the east one joins.
    EXPECT_EQ(calls, (std::vector<AreaCall>{{{-1, 1}, "unloaded"},
                                            {{-1, 0}, "unloaded"},
                                            {{-1, -1}, "unloaded"},
                                            {{2, 1}, "loaded"},
                                            {{2, 0}, "loaded"},
                                            {{2, -1}, "loaded"}}));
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

TEST_F(AreaStreaming, ALockedAreaIsMarkedLoadedSilentlyAndWokenWhenUnlocked) {
    Area(2, 0)->SetLocked(true);
    Area(0, 1)->SetLocked(true); // already loaded: locking tells nobody
    EXPECT_TRUE(calls.empty());

    WalkTo(1, 0);
    navigation->Finish(navigation->Last());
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
    EXPECT_EQ(CallsOf("loaded").size(), 2u);
    EXPECT_TRUE(Area(2, 0)->isLoaded);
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
