/*
 * Checks how the environment manager looks for enemy packs and resource nodes in the square ring
 * of areas at a given distance from the squad's area. The order of the indexes is tested first on
 * its own, because the resource search depends on it: it stops at the first ring area with a
 * fitting node, whereas the enemy search compares the packs of the whole ring. The search tests
 * run on a 7 by 7 grid with stub packs and nodes, which must be placed after the world is built
 * and before it is initialised. Each search covers one ring only, so a caller has to step the
 * distance itself.
 */
#include <gtest/gtest.h>

#include "WorldTestScene.h"

using engine::Vector2Int;

namespace {

// Stub pack with settable answers. It counts how often it is asked for enemies, so that a test can
// prove a pack was passed over without the question.
class TestPack : public engine::Component, public IAreaEnemyPack {
public:
    bool hasEnemies = true;
    int enemyType = 10;
    int asked = 0;
    bool IsThereAnyEnemy() override {
        ++asked;
        return hasEnemies;
    }
    int PackEnemyType() const override { return enemyType; }
};

// Stub node whose type and state can be changed after the world is initialised, to show that a
// search reads them anew.
class TestNode : public engine::Component, public IAreaResourceNode {
public:
    CollectableType type = CollectableType::Wood;
    bool alive = true;
    CollectableType NodeCollectableType() const override { return type; }
    bool IsNodeAlive() const override { return alive; }
};

// The column x - r comes first, then x + r, both from low y to high and with their corners; the
// rows y - r and y + r then leave the corners out, so no index comes twice. For r = 2 that is 2 *
// 5 + 2 * 3 = 16 indexes, or 8 * r. A distance of zero or less gives just the centre.
TEST(RingOrder, VisitsBothColumnsThenBothRowsWithoutCorners) {
    using V = Vector2Int;
    EXPECT_EQ(EnvironmentManager::RingIndexes({3, -1}, 0), (std::vector<V>{{3, -1}}));
    EXPECT_EQ(EnvironmentManager::RingIndexes({3, -1}, -2), (std::vector<V>{{3, -1}}));
    EXPECT_EQ(EnvironmentManager::RingIndexes({0, 0}, 2),
              (std::vector<V>{{-2, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-2, 2},
                              {2, -2}, {2, -1}, {2, 0}, {2, 1}, {2, 2},
                              {-1, -2}, {0, -2}, {1, -2},
                              {-1, 2}, {0, 2}, {1, 2}}));
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(EnvironmentManager::RingIndexes({5, 5}, r).size(), static_cast<size_t>(8 * r));
}

// The centre takes slot 0 and its eight neighbours follow column by column. Unlike in the ring
// order, y runs downwards here, from 5 to 3 around a centre at 4.
TEST(RingOrder, BlockSlotsAroundTheCentre) {
    using V = Vector2Int;
    auto block = EnvironmentManager::BlockIndexes({-1, 4});
    EXPECT_EQ(std::vector<V>(block.begin(), block.end()),
              (std::vector<V>{{-1, 4}, {-2, 5}, {-2, 4}, {-2, 3}, {-1, 5}, {-1, 3}, {0, 5}, {0, 4}, {0, 3}}));
}

class RingSearch : public worldtest::WorldTestScene {
protected:
    // Only lists the areas; each test builds the world itself through BuildWith, so that it can
    // add its contents in between.
    void SetUp() override { areas = worldtest::GridAreas(-3, 3, -3, 3); }
    // Before Initialize the areas are not registered yet: find them in the placed list.
    EnvironmentArea* Placed(int x, int y) const {
        for (const auto& handle : manager->spawnedAreas)
            if (handle->areaIndex == Vector2Int(x, y)) return handle.Get();
        return nullptr;
    }
    // The offset is measured from the centre of the area. x and y must name a placed area, from -3
    // to 3, because the result of Placed is used without a null check.
    TestPack* AddPack(int x, int y, engine::Vector3 offset, const std::string& name, bool hasEnemies = true) {
        EnvironmentArea* area = Placed(x, y);
        auto& object = engine::GameObject::Create(name, &area->enemySpawnersRoot->GetTransform());
        object.GetTransform().SetPosition(AreaCentre(x, y) + offset);
        auto& pack = object.AddComponent<TestPack>();
        pack.hasEnemies = hasEnemies;
        return &pack;
    }
    TestNode* AddNode(int x, int y, engine::Vector3 offset, CollectableType type = CollectableType::Wood) {
        EnvironmentArea* area = Placed(x, y);
        auto& object = engine::GameObject::Create("Node", &area->resourcesRoot->GetTransform());
        object.GetTransform().SetPosition(AreaCentre(x, y) + offset);
        auto& node = object.AddComponent<TestNode>();
        node.type = type;
        return &node;
    }
    /// Contents are collected when the areas are initialised, so they are added between building and
    /// initialising.
    void BuildWith(const std::function<void()>& addContents) {
        manager = WorldBuilder::Build(worldtest::TestSettings(), areas);
        manager->navMeshBuilder->SetBackend(navigation);
        // Reads the member on each call, so a test moves the squad by assigning midPoint.
        manager->midPointProvider = [this] { return midPoint; };
        addContents();
        manager->Initialize();
        midPoint = AreaCentre(0, 0);
        // Makes (0, 0) the origin of the searches until a test moves it.
        manager->SetupNavigation(midPoint);
    }

    std::vector<AreaContent> areas;
};

// West comes first in ring order, yet East wins because it is nearer, and the log names East first
// as well. The empty pack is nearer than both but is neither returned nor logged.
TEST_F(RingSearch, EnemySearchTakesTheNearestPackOfTheWholeRingAndLogsThemInOrder) {
    TestPack *west = nullptr, *east = nullptr, *emptyNear = nullptr, *twoAway = nullptr;
    BuildWith([&] {
        west = AddPack(-1, -1, {0, 0, 0}, "West");          // first in ring order, farther
        east = AddPack(1, 0, {-2.0f, 0, 0}, "East");        // later in ring order, nearest
        emptyNear = AddPack(0, 1, {0, 0, -3.0f}, "Empty", false); // nearer still, but empty
        twoAway = AddPack(2, 0, {0, 0, 0}, "TwoAway");
    });
    IAreaEnemyPack* found = nullptr;
    {
        // The capture lives in its own scope, so the searches further down cannot add lines to it.
        worldtest::LogLines info(engine::LogLevel::Info);
        found = manager->FindEnemyPackInNeighboursFromIndex(1);
        EXPECT_EQ(info.lines, (std::vector<std::string>{"East", "West"}));
    }
    EXPECT_EQ(found, east);
    // Distance 0 does not widen to the next ring, and distance 3 below does not fall back to the
    // packs of the inner rings.
    EXPECT_EQ(manager->FindEnemyPackInNeighboursFromIndex(0), nullptr); // the squad's own area has none
    EXPECT_EQ(manager->FindEnemyPackInNeighboursFromIndex(2), twoAway);
    EXPECT_EQ(manager->FindEnemyPackInNeighboursFromIndex(3), nullptr);
    (void)emptyNear;
}

// Within an area a pack is asked only if it is nearer than the best one found so far. The order of
// adding matters: Near, at 1 m, is met first, so Far at 2 m and Farther at 2.5 m are ruled out by
// distance alone.
TEST_F(RingSearch, AreaSearchAsksForEnemiesOnlyOfPacksThatWouldWin) {
    TestPack *near = nullptr, *far = nullptr, *farther = nullptr;
    BuildWith([&] {
        near = AddPack(0, 0, {1, 0, 0}, "Near");
        far = AddPack(0, 0, {2, 0, 0}, "Far");
        farther = AddPack(0, 0, {-2.5f, 0, 0}, "Farther");
    });
    EXPECT_EQ(manager->FindEnemyPackInNeighboursFromIndex(0), near);
    EXPECT_EQ(near->asked, 1);
    EXPECT_EQ(far->asked, 0);
    EXPECT_EQ(farther->asked, 0);
    near->hasEnemies = false;
    // With Near empty, the search moves on to the next nearest pack instead of giving up on the
    // area.
    EXPECT_EQ(manager->FindEnemyPackInNeighboursFromIndex(0), far);
    // Packs of one kind: the same rule restricted to the kind.
    far->enemyType = 20;
    // Areas measure on the ground plane, so the world z becomes the y of the point.
    engine::Vector2 point{midPoint.x, midPoint.z};
    EXPECT_EQ(Area(0, 0)->FindNearestEnemyPack(20, point), far);
    // Near has kind 10 too but is empty, and Far now has kind 20, which leaves Farther.
    EXPECT_EQ(Area(0, 0)->FindNearestEnemyPack(10, point), farther);
}

// The ring starts with (-1, -1), (-1, 0) and (-1, 1). For wood, the first holds an exhausted node
// and the second only crystal, so the third wins, although (1, 0) has a much nearer node further
// along the ring.
TEST_F(RingSearch, ResourceSearchTakesTheFirstRingAreaWithANodeNotTheNearest) {
    TestNode *first = nullptr, *nearer = nullptr, *dead = nullptr, *crystal = nullptr, *tieA = nullptr, *tieB = nullptr;
    BuildWith([&] {
        first = AddNode(-1, 1, {3, 0, 0});         // column x-1 comes first in ring order
        nearer = AddNode(1, 0, {-2.9f, 0, 0});     // much nearer, later in the ring
        dead = AddNode(-1, -1, {0, 0, 0});         // earlier still, but exhausted
        crystal = AddNode(-1, 0, {0, 0, 0}, CollectableType::Crystal);
        tieA = AddNode(0, 0, {1, 0, 0});
        tieB = AddNode(0, 0, {-1, 0, 0});
    });
    // Exhausted only after the areas have collected their contents, so the search has to check the
    // state of the node itself.
    dead->alive = false;
    EXPECT_EQ(manager->FindResourceNodeInNeighboursFromIndex(1, CollectableType::Wood), first);
    EXPECT_EQ(manager->FindResourceNodeInNeighboursFromIndex(1, CollectableType::Crystal), crystal);
    EXPECT_EQ(manager->FindResourceNodeInNeighboursFromIndex(1, CollectableType::Meat), nullptr);
    // In one area the nearest wins and equal distances keep the earlier node.
    EXPECT_EQ(manager->FindResourceNodeInNeighboursFromIndex(0, CollectableType::Wood), tieA);
    // Both nodes lie 1 m from the squad, so the second is returned only once the first is
    // exhausted.
    tieA->alive = false;
    EXPECT_EQ(manager->FindResourceNodeInNeighboursFromIndex(0, CollectableType::Wood), tieB);
    (void)nearer;
}

// While the squad stands in the region of the first run and that run is finished, searches start
// from beginningAfterTownArea instead of the squad's own area. Both nodes are found at distance 0,
// so the result shows directly which origin was used.
TEST_F(RingSearch, AfterTheFirstRunTheFirstRunRegionSearchesFromTheAreaAfterTown) {
    TestNode* afterTown = nullptr;
    TestNode* local = nullptr;
    BuildWith([&] {
        afterTown = AddNode(3, 3, {0, 0, 0});
        local = AddNode(-3, 2, {0, 0, 0});
    });
    manager->onBoardAreasXRange = {-3.0f, -2.0f};
    manager->onBoardAreasYRange = WorldContent::EmptyRange();
    manager->beginningAfterTownArea = {3, 3};
    bool finished = false;
    // Asked again on each search: changing the flag is enough to move the origin, with no new
    // setup. The lambda refers to a local, so it must not be called after the test ends.
    manager->onBoardingFinished = [&finished] { return finished; };
    midPoint = AreaCentre(-3, 2);
    // Moves the current area to (-3, 2), where the local node lies; the x range from -3 to -2
    // includes it.
    manager->ForceSetUpNewAreas();
    EXPECT_EQ(manager->FindResourceNodeInNeighboursFromIndex(0, CollectableType::Wood), local);
    finished = true;
    EXPECT_EQ(manager->FindResourceNodeInNeighboursFromIndex(0, CollectableType::Wood), afterTown);
    // Either range is enough, whatever the other coordinate.
    manager->onBoardAreasXRange = WorldContent::EmptyRange();
    // Both ends of a range count, so 2 to 2 still contains the squad's row.
    manager->onBoardAreasYRange = {2.0f, 2.0f};
    EXPECT_EQ(manager->FindResourceNodeInNeighboursFromIndex(0, CollectableType::Wood), afterTown);
    // Row 2 is now outside the range and the x range is empty, so the search is local again even
    // though the first run is finished.
    manager->onBoardAreasYRange = {0.0f, 1.0f};
    EXPECT_EQ(manager->FindResourceNodeInNeighboursFromIndex(0, CollectableType::Wood), local);
}

// Ring indexes without an area are skipped and do not end the search. Around (4, 0) only (3, -1),
// (3, 0) and (3, 1) exist, and the other five of the eight are off the grid.
TEST_F(RingSearch, AMissingOriginAreaAnswersNoneOnlyAtDistanceZeroAndItsRingsStillSearch) {
    TestNode* node = nullptr;
    TestPack* pack = nullptr;
    BuildWith([&] {
        node = AddNode(3, 0, {0, 0, 0});
        pack = AddPack(3, 1, {0, 0, 0}, "EdgePack");
    });
    // A start past the east edge: the origin (4, 0) has no area, its first ring has column 3.
    manager->SetupNavigation(AreaCentre(4, 0));
    EXPECT_EQ(manager->FindResourceNodeInNeighboursFromIndex(0, CollectableType::Wood), nullptr);
    EXPECT_EQ(manager->FindEnemyPackInNeighboursFromIndex(0), nullptr);
    EXPECT_EQ(manager->FindResourceNodeInNeighboursFromIndex(1, CollectableType::Wood), node);
    EXPECT_EQ(manager->FindEnemyPackInNeighboursFromIndex(1), pack);
}

} // namespace
