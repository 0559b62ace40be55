/*
 * Checks how the ground and obstacles around the player become navigation mesh input, and when the
 * result of a build counts. Effectors turn boxes and meshes into sources, a ground area collects
 * those of its active effectors once, and the builder joins the sources of a block of areas and
 * hands them to the backend. The navigation object records each request in builds and, for
 * asynchronous ones, holds the completion back until Finish is called with the request's index.
 * That lets a test complete builds late, out of order, twice or as failures.
 */
#include <gtest/gtest.h>

#include "WorldTestScene.h"
#include "world/NavMeshEffector.h"

using engine::Vector3;
using Source = engine::NavMeshBuildSource;

namespace {

class NavMeshBuilding : public worldtest::WorldTestScene {};

TEST_F(NavMeshBuilding, ABlockOfOneAreaBuildsFromItAloneInAVolumeAroundTheOrigin) {
    BuildWorld(worldtest::GridAreas(3, 3, 2, 2));
    // The world holds area (3, 2) alone, so the rest of the block around it is empty and adds no
    // source. The build has finished when this call returns, which is why the area is already
    // marked as loaded below.
    manager->SetupNavigation(AreaCentre(3, 2));
    ASSERT_EQ(navigation->builds.size(), 1u);
    const auto& build = navigation->builds[0];
    ASSERT_EQ(build.sources.size(), 1u);
    EXPECT_EQ(build.sources[0].shape, Source::Shape::Box);
    EXPECT_EQ(build.sources[0].area, Source::WalkableArea);
    // The ground of area (3, 2) spans x 18..24 and z 13.86..20.78; the volume reaches back to the origin.
    EXPECT_NEAR(build.bounds.Min().x, 0.0f, 1e-4f);
    EXPECT_NEAR(build.bounds.Min().z, 0.0f, 1e-4f);
    EXPECT_NEAR(build.bounds.Max().x, 24.0f, 1e-4f);
    // An area is four rows deep, each sqrt(3) high, and row 2 ends after three areas: 4 * 3 *
    // 1.732 = 20.78.
    EXPECT_NEAR(build.bounds.Max().z, 4 * 3 * 1.7320508f, 1e-3f);
    EXPECT_FLOAT_EQ(build.bounds.Size().y, 20.0f);
    EXPECT_TRUE(Area(3, 2)->isLoaded);
}

TEST_F(NavMeshBuilding, EffectorsGiveBoxesAndMeshesWithTheirBounds) {
    auto& object = engine::GameObject::Create("Rock");
    object.GetTransform().SetPosition({2, 1, 3});
    object.GetTransform().SetEulerAngles({0, 30, 0});
    auto& box = object.AddComponent<NavMeshEffector>();
    box.size = {2, 4, 6};
    box.area = Source::NotWalkableArea;
    Source source = box.GetNavMeshBuildSource();
    EXPECT_EQ(source.area, Source::NotWalkableArea);
    EXPECT_EQ(source.size, (Vector3{2, 4, 6}));
    // Transforming the zero vector leaves just the translation, so this checks the position and
    // says nothing of the rotation.
    EXPECT_EQ(source.transform.MultiplyPoint3x4(Vector3::Zero()), (Vector3{2, 1, 3}));
    // The box bounds ignore rotation.
    EXPECT_EQ(box.GetBounds().Size(), (Vector3{2, 4, 6}));

    // A mesh 4 high contributes a box 6 high: one above, one below.
    auto mesh = std::make_shared<engine::NavMeshSourceMesh>();
    // The vertices span 2 by 4 by 2. With one unit added above and below, the height becomes 6
    // while the centre stays at y = 2.
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 4, 1}, {-1, 4, 1}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    auto& holder = engine::GameObject::Create("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    auto& meshEffector = engine::GameObject::Create("Ramp").AddComponent<NavMeshEffector>();
    meshEffector.buildSourceShape = Source::Shape::Mesh;
    meshEffector.mesh = mesh;
    // The effector's own object stays at the origin. The 10 in the expected bounds and transform
    // shows that the holder, not the effector, places the mesh.
    meshEffector.meshHolder = &holder;
    engine::Bounds bounds = meshEffector.GetBounds();
    EXPECT_EQ(bounds.Size(), (Vector3{2, 6, 2}));
    EXPECT_EQ(bounds.center, (Vector3{10, 2, 0}));
    Source meshSource = meshEffector.GetNavMeshBuildSource();
    EXPECT_EQ(meshSource.mesh, mesh);
    EXPECT_EQ(meshSource.transform.MultiplyPoint3x4(Vector3::Zero()), (Vector3{10, 0, 0}));
}

TEST_F(NavMeshBuilding, GroundIsWorkedOutOnceFromItsActiveEffectors) {
    auto areas = worldtest::GridAreas(0, 0, 0, 0);
    areas[0].ground.push_back({AreaGroundPiece::Shape::Box, {0, 0.5f, 0}, {1, 1, 1}, 0, 1});
    areas[0].obstacles.push_back({"Rock", {1, 0.5f, 1}, {1, 1, 1}, 0});
    // Built by hand instead of through BuildWorld, because a piece must be switched off after the
    // objects exist but before Initialize collects the sources. The backend also has to be in
    // place before then.
    manager = WorldBuilder::Build(worldtest::TestSettings(), areas);
    manager->navMeshBuilder->SetBackend(navigation);
    EnvironmentArea* area = manager->spawnedAreas[0].Get();
    // An inactive ground piece is no source.
    area->groundRoot->GetTransform().GetChild(1)->GetGameObject().SetActive(false);
    manager->Initialize();
    NavMeshGroundArea& ground = *area->navMeshGroundArea;
    ASSERT_EQ(ground.Sources().size(), 2u); // the footprint and the rock
    EXPECT_EQ(ground.Sources()[1].area, Source::NotWalkableArea);
    EXPECT_FLOAT_EQ(ground.Bounds().Size().y, 20.0f);
    EXPECT_NEAR(ground.Bounds().Size().x, 6.0f, 1e-4f);
    // Moving the ground later changes nothing: the sources were taken once.
    engine::Bounds before = ground.Bounds();
    area->GetTransform().SetPosition({100, 0, 100});
    // The second Initialize must keep the stored sources and bounds. Otherwise the centre would
    // move with the area to x = 100.
    ground.Initialize();
    EXPECT_EQ(ground.Bounds().center, before.center);
    manager->SetupNavigation(AreaCentre(0, 0));
    EXPECT_EQ(navigation->builds[0].sources.size(), 2u);
}

TEST_F(NavMeshBuilding, BusyOnlyWhileTheNewestAsynchronousBuildIsPending) {
    BuildWorld(worldtest::GridAreas(-2, 2, -2, 2));
    DynamicNavMeshBuilder& builder = *manager->navMeshBuilder;
    EXPECT_FALSE(builder.IsBusy());
    int built = 0;
    DynamicNavMeshBuilder::AreaBlock block;
    block[0] = Area(0, 0);
    // The flag asks for an asynchronous build, so the action is held until the backend reports.
    // Just one entry of the block is set.
    builder.UpdatePieces(block, true, [&built] { ++built; });
    EXPECT_TRUE(builder.IsBusy());
    navigation->Finish(0, false); // even a failed build ends the wait and runs the load pass
    EXPECT_FALSE(builder.IsBusy());
    EXPECT_EQ(built, 1);

    // Three builds in a row: only the newest action runs, once, whenever the older ones report.
    std::vector<int> ran;
    // These are requests 1 to 3, as request 0 was finished above. Each action captures its own
    // number by value because it runs after the loop has moved on.
    for (int i = 1; i <= 3; ++i) builder.UpdatePieces(block, true, [&ran, i] { ran.push_back(i); });
    // Reports from replaced builds must neither run an action nor end the wait, or the areas would
    // be treated as loaded while the newest mesh is still being built. The repeated report of
    // build 3 must not run its action again.
    navigation->Finish(2);
    navigation->Finish(1);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(builder.IsBusy());
    navigation->Finish(3);
    navigation->Finish(3);
    EXPECT_EQ(ran, (std::vector<int>{3}));
    EXPECT_FALSE(builder.IsBusy());
}

TEST_F(NavMeshBuilding, TheWorkerGetsItsOwnCopyOfTheSources) {
    BuildWorld(worldtest::GridAreas(-2, 2, -2, 2));
    DynamicNavMeshBuilder& builder = *manager->navMeshBuilder;
    DynamicNavMeshBuilder::AreaBlock first, second;
    first[0] = Area(0, 0);
    // The indexes are the three by three areas around (0, 0). Each has one ground source, hence
    // the 9 expected below.
    auto indexes = EnvironmentManager::BlockIndexes({0, 0});
    for (size_t i = 0; i < indexes.size(); ++i) second[i] = Area(indexes[i].x, indexes[i].y);
    builder.UpdatePieces(first, true, nullptr);
    ASSERT_EQ(navigation->builds[0].sources.size(), 1u);
    builder.UpdatePieces(second, true, nullptr); // refills the builder's own list at once
    EXPECT_EQ(builder.AllSources().size(), 9u);
    EXPECT_EQ(navigation->builds[0].sources.size(), 1u) << "the first build's inputs must not change under it";
}

TEST_F(NavMeshBuilding, TheDestroyedBuilderIgnoresALateCompletion) {
    BuildWorld(worldtest::GridAreas(-1, 1, -1, 1));
    manager->SetupNavigation(AreaCentre(0, 0));
    midPoint = AreaCentre(1, 0);
    // The mid point has moved to the next area, so this check starts a new build that is still
    // pending when the manager is destroyed. There is no value to compare afterwards: the test
    // passes if the late report does no harm.
    TickAreaCheck();
    engine::GameObject::Destroy(&manager->GetGameObject());
    navigation->Finish(navigation->Last()); // must not touch the destroyed builder or manager
    SUCCEED();
}

} // namespace
