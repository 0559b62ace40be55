// The world's mesh builder on the engine's real navigation: what ends up walkable after overlapping
// and interrupted rebuilds.
#include <gtest/gtest.h>

#include "WorldPrinters.h"
#include "WorldTestScene.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"

using engine::Vector3;

namespace {

// Uses the runtime's own navigation system, since no scripted backend is set. Walkable therefore
// samples a mesh that was really built.
class WorldNavigation : public ::testing::Test {
protected:
    // The order matters: the rock must be in the content before Build, the mid point provider is
    // set before Initialize, and Centre needs the manager's grid, so it can be used only after
    // Build.
    void SetUp() override {
        auto areas = worldtest::GridAreas(-4, 4, -4, 4);
        // A rock in the middle of area (0, 0).
        for (AreaContent& area : areas)
            if (area.areaIndex == engine::Vector2Int(0, 0)) area.obstacles.push_back({"Rock", {0, 0.75f, 0}, {2, 1.5f, 2}, 0});
        manager = WorldBuilder::Build(worldtest::TestSettings(), areas);
        manager->midPointProvider = [this] { return midPoint; };
        manager->Initialize();
        midPoint = Centre(0, 0);
        manager->SetupNavigation(midPoint);
    }
    Vector3 Centre(int x, int y) const { return manager->grid->AreaIndexToWorldPos({x, y}); }
    // The short reach keeps a hit close to the point asked for, so ground in a neighbouring area
    // does not count.
    static bool Walkable(Vector3 point, float reach = 0.3f) {
        engine::NavMeshHit hit;
        return engine::NavMesh::SamplePosition(point, reach, hit);
    }
    engine::NavigationSystem& Navigation() { return runtime.GetSystem<engine::NavigationSystem>(); }
    // Expects ground in the 3 x 3 areas around (x, y) and none two areas away along x. For (3, 0)
    // that means x from 2 to 4 is covered, while 1 and 5 are not.
    void ExpectMeshCovers(int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                EXPECT_TRUE(Walkable(Centre(x + dx, y + dy) + Vector3{1, 0, 1})) << "area " << x + dx << ", " << y + dy;
        // Starting at -2 with a step of 4, the loop visits only -2 and 2.
        for (int dx = -2; dx <= 2; dx += 4)
            EXPECT_FALSE(Walkable(Centre(x + dx, y) + Vector3{1, 0, 1})) << "area " << x + dx << ", " << y;
    }

    engine::Runtime runtime;
    EnvironmentManager* manager = nullptr;
    Vector3 midPoint;
};

TEST_F(WorldNavigation, StartUpMeshCoversTheBlockAroundTheRock) {
    ExpectMeshCovers(0, 0);
    EXPECT_FALSE(Walkable(Centre(0, 0))) << "the rock is no ground";
    // The rock ends 1 m from the centre, so this point is 1.5 m past its face and still inside the
    // area's half width of 3 m.
    EXPECT_TRUE(Walkable(Centre(0, 0) + Vector3{2.5f, 0, 0}));
}

TEST_F(WorldNavigation, TheNewestOfTwoOverlappingBuildsIsTheMesh) {
    DynamicNavMeshBuilder& builder = *manager->navMeshBuilder;
    std::vector<int> ran;
    DynamicNavMeshBuilder::AreaBlock east, farEast;
    auto eastIndexes = EnvironmentManager::BlockIndexes({1, 0});
    auto farIndexes = EnvironmentManager::BlockIndexes({3, 0});
    // Both blocks lie wholly inside the 9 x 9 world, so each index has an area.
    for (size_t i = 0; i < eastIndexes.size(); ++i) {
        east[i] = manager->GetArea(eastIndexes[i]);
        farEast[i] = manager->GetArea(farIndexes[i]);
    }
    builder.UpdatePieces(east, true, [&ran] { ran.push_back(1); });
    // Asked for while the first build is still pending, so it takes that one's place.
    builder.UpdatePieces(farEast, true, [&ran] { ran.push_back(2); });
    EXPECT_TRUE(builder.IsBusy());
    Navigation().CompletePendingBuilds();
    EXPECT_FALSE(builder.IsBusy());
    // The callback of the replaced build is dropped, not merely run earlier.
    EXPECT_EQ(ran, (std::vector<int>{2}));
    ExpectMeshCovers(3, 0);
}

TEST_F(WorldNavigation, ATeleportBuildIsNotOverwrittenByALateWalkingBuild) {
    midPoint = Centre(1, 0);
    manager->areaCheckTicker.frequency = 0.0f; // check on every frame
    runtime.Step();
    // The walking build may still be running or may have finished within the frame; either is
    // accepted.
    EXPECT_TRUE(manager->navMeshBuilder->IsBusy() || manager->GetArea({2, 0})->isLoaded);
    midPoint = Centre(-3, 3);
    manager->ForceSetUpNewAreas();
    // The forced set-up finishes its mesh before it returns, so nothing is pending any more.
    EXPECT_FALSE(manager->navMeshBuilder->IsBusy());
    // Gives a leftover walking build its chance to finish. The checks below show that it does not
    // replace the teleport's mesh.
    Navigation().CompletePendingBuilds();
    runtime.StepFrames(3);
    ExpectMeshCovers(-3, 3);
    EXPECT_FALSE(Walkable(Centre(1, 0) + Vector3{1, 0, 1}));
    EXPECT_TRUE(manager->GetArea({-3, 3})->isLoaded);
    EXPECT_FALSE(manager->GetArea({1, 0})->isLoaded);
}

TEST_F(WorldNavigation, WalkingAcrossAreasRebuildsAsTheSquadGoes) {
    manager->areaCheckTicker.frequency = 0.0f;
    for (int x = 1; x <= 3; ++x) {
        midPoint = Centre(x, 0);
        // One frame per area, so the squad can move on before the previous rebuild is done.
        runtime.Step();
    }
    Navigation().CompletePendingBuilds();
    runtime.Step();
    ExpectMeshCovers(3, 0);
    std::vector<engine::Vector2Int> loaded;
    for (const auto& area : manager->spawnedAreas)
        if (area->isLoaded) loaded.push_back(area->areaIndex);
    // Both lists are sorted because only their contents matter. Equality also proves that the
    // areas left behind are no longer marked loaded.
    std::sort(loaded.begin(), loaded.end());
    auto block = EnvironmentManager::BlockIndexes({3, 0});
    std::vector<engine::Vector2Int> expected(block.begin(), block.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(loaded, expected);
}

TEST_F(WorldNavigation, ThePanMeshLivesBesideTheBlockUntilRemoved) {
    EXPECT_FALSE(Walkable(Centre(-4, -4) + Vector3{1, 0, 1}));
    manager->BuildExtraArea(Centre(-4, -4));
    // No pending builds are completed in between: the extra mesh is there as soon as the call
    // returns.
    EXPECT_TRUE(Walkable(Centre(-4, -4) + Vector3{1, 0, 1}));
    manager->BuildExtraArea(Centre(4, 4)); // a second pan replaces the first one's mesh
    EXPECT_EQ(Navigation().ExtraDataCount(), 1);
    EXPECT_FALSE(Walkable(Centre(-4, -4) + Vector3{1, 0, 1}));
    manager->RemoveExtraArea();
    EXPECT_EQ(Navigation().ExtraDataCount(), 0);
    EXPECT_FALSE(Walkable(Centre(4, 4) + Vector3{1, 0, 1}));
    // Removing the extra mesh leaves the block around the squad as it was.
    ExpectMeshCovers(0, 0);
}

} // namespace
