/*
 * Checks WorldContent::Load and WorldBuilder::Build against two sources: the content directory in
 * the source tree, and small JSON files written to a temporary directory. Both fixtures point the
 * static ContentLoader at their directory in SetUp, so that must come before a test calls Load.
 * Load returns a WorldContent that carries the areas, the settings and a list of error texts, and
 * the tests read all three. The shipped content is also built into a manager and started up on a
 * scripted navigation. The written files start from a valid pair of areas, and a table then spoils
 * one thing at a time.
 */
#include <set>

#include <gtest/gtest.h>

#include "WorldPrinters.h"
#include "WorldTestScene.h"
#include "engine/TempDir.h"
#include "engine/content/ContentLoader.h"

using engine::Vector2Int;

namespace {

// Derives from WorldTestScene for its runtime and its scripted navigation, but builds the world
// from loaded content instead of calling BuildWorld.
class ShippedWorld : public worldtest::WorldTestScene {
protected:
    // STRANDED_SOURCE_DIR has to expand to a string literal, because it is joined to "/content" by
    // literal concatenation.
    void SetUp() override { engine::ContentLoader::SetDirectory(STRANDED_SOURCE_DIR "/content"); }
    // The directory is static state that would outlive this fixture, so it is set again after each
    // test.
    void TearDown() override { engine::ContentLoader::SetDirectory(""); }
};

TEST_F(ShippedWorld, LoadsCleanlyAroundTheFirstTownWithTheFirstRunStart) {
    WorldContent world = WorldContent::Load();
    // The message is evaluated only when the assertion fails, so errors.front() is not touched on
    // an empty list after a good load.
    ASSERT_TRUE(world.Ok()) << world.errors.front();
    std::set<Vector2Int> indexes;
    std::set<std::pair<std::string, int>> saveKeys;
    for (const AreaContent& area : world.areas) {
        indexes.insert(area.areaIndex);
        for (const AreaSpawner& spawner : area.spawners) {
            // A one-time spawner has to have a save key; for the other kinds the key is optional,
            // but it is still checked for uniqueness below.
            if (spawner.kind == AreaSpawner::Kind::OneTime) {
                EXPECT_TRUE(spawner.save.IsSet()) << spawner.source;
            }
            if (spawner.save.IsSet()) {
                // insert().second is false when the same set and id were seen before, in this area
                // or an earlier one. Only spawner keys are compared here.
                EXPECT_TRUE(saveKeys.insert({spawner.save.set, spawner.save.id}).second) << spawner.source;
            }
        }
    }
    // The set drops repeated indexes, so the two sizes agree only if no two areas share one.
    EXPECT_EQ(indexes.size(), world.areas.size());
    // At least 7 x 7 areas around the first town.
    const AreaContent* town = nullptr;
    // town points into world.areas, so that vector must not change while the pointer is in use.
    for (const AreaContent& area : world.areas)
        if (area.townId == 0) town = &area;
    ASSERT_NE(town, nullptr);
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            EXPECT_TRUE(indexes.count(town->areaIndex + Vector2Int{dx, dy})) << dx << ", " << dy;

    // Ends the checks on plain data: from here on the content is turned into live objects in the
    // fixture's runtime.
    EnvironmentManager* built = WorldBuilder::Build(world);
    ASSERT_NE(built, nullptr);
    // The scripted backend goes in before Initialize and SetupNavigation, so the mesh builds they
    // ask for are only recorded and no real mesh is computed.
    built->navMeshBuilder->SetBackend(navigation);
    built->Initialize();
    auto start = built->FindStartPoint(world.settings.onBoardingStartPoint);
    auto leader = built->FindStartPoint(world.settings.firstTownLeaderSpawnPoint);
    ASSERT_TRUE(start.has_value());
    ASSERT_TRUE(leader.has_value());
    // The leader's point is found by name and mapped back to an area, which catches a start point
    // that was placed in another area than the town's.
    EXPECT_EQ(built->grid->WorldPosToAreaIndex(*leader), town->areaIndex);
    // One matching range is enough. With a y range of [-2, -1] and an empty x range, for example,
    // a start in area (0, -1) passes by its y alone.
    EXPECT_TRUE(world.settings.onBoardAreasYRange.IsInRange(static_cast<float>(built->grid->WorldPosToAreaIndex(*start).y)) ||
                world.settings.onBoardAreasXRange.IsInRange(static_cast<float>(built->grid->WorldPosToAreaIndex(*start).x)));

    built->SetupNavigation(*start);
    int loaded = 0;
    for (const auto& area : built->spawnedAreas) loaded += area->isLoaded ? 1 : 0;
    // The loaded block is 3 x 3 areas around the start. At a corner of the world only 2 x 2 of
    // them exist, hence the bounds 4 and 9.
    EXPECT_GE(loaded, 4);
    EXPECT_LE(loaded, 9);
    EXPECT_TRUE(built->GetArea(built->CurrentAreaIndex())->isLoaded);
    // An unknown name gives an empty optional rather than a default position.
    EXPECT_EQ(built->FindStartPoint("NoSuchPoint"), std::nullopt);
}

class BrokenContent : public ::testing::Test {
protected:
    // The temporary directory is a member, so it exists before SetUp runs and is destroyed only
    // after TearDown has pointed the loader elsewhere.
    void SetUp() override { engine::ContentLoader::SetDirectory(dir.Path()); }
    void TearDown() override { engine::ContentLoader::SetDirectory(""); }

    // extra is pasted in just before the "areas" key, so it must be empty or a complete field that
    // ends with a comma, such as "loadPassBudgetMs": 0 followed by one.
    static std::string World(const std::string& areas = R"(["areas/a.json", "areas/b.json"])",
                             const std::string& extra = "") {
        // The error cases search this text for exact pieces such as "tileSize": 48, so a change in
        // spelling or spacing here has to be repeated there.
        return R"({"hexRadius": 1, "areaSize": [4, 4], "areaCheckInterval": 0.25,
                   "onBoardAreasXRange": [], "onBoardAreasYRange": [-2, -1], "beginningAfterTownArea": [0, 0],
                   "onBoardingStartPoint": "Start", "firstTownLeaderSpawnPoint": "Leader",
                   "navigation": {"agentRadius": 0.5, "agentHeight": 2, "maxSlope": 45, "stepHeight": 0.4,
                                  "cellSize": 0.25, "cellHeight": 0.2, "tileSize": 48},)" +
               extra + R"("areas": )" + areas + "}";
    }
    // The text must begin with its opening brace, because the payable cases cut off the first
    // character and put their own beginning in its place.
    static constexpr const char* GoodA =
        R"({"areaIndex": [0, 0], "townId": 0, "ground": [{"shape": "area"}],
            "startPoints": [{"name": "Leader", "position": [0, 0, 1]}]})";
    // Supplies the "Start" point that the world file names, and the only save key of the valid
    // pair, ("OneTime", 1).
    static constexpr const char* GoodB =
        R"({"areaIndex": [0, -1], "ground": [{"shape": "box", "position": [0, -0.5, 0], "size": [6, 1, 6]}],
            "spawners": [{"name": "Fight", "kind": "oneTime", "enemyType": "Slimy", "enemyCount": 3,
                          "timeToReplenishAnEnemy": 5, "position": [1, 0, 1], "save": {"set": "OneTime", "id": 1}}],
            "startPoints": [{"name": "Start", "position": [0, 0, 0]}]})";

    enginetest::TempDir dir;
};

TEST_F(BrokenContent, TheGoodFilesLoad) {
    dir.Write("world.json", World());
    dir.Write("areas/a.json", GoodA);
    dir.Write("areas/b.json", GoodB);
    WorldContent world = WorldContent::Load();
    ASSERT_TRUE(world.Ok()) << world.errors.front();
    ASSERT_EQ(world.areas.size(), 2u);
    // Areas keep the order of the world file's list, so index 1 is areas/b.json.
    EXPECT_EQ(world.areas[1].spawners[0].save, (SaveKey{"OneTime", 1}));
    // source has the same file and field form that the error texts use, so a later message can
    // point back to the content.
    EXPECT_EQ(world.areas[1].spawners[0].source, "areas/b.json: spawners[0]");
    // The range was written as [], which contains no value at all, not even 0.
    EXPECT_FALSE(world.settings.onBoardAreasXRange.IsInRange(0.0f));
    // The upper bound belongs to the range: -1 is inside [-2, -1].
    EXPECT_TRUE(world.settings.onBoardAreasYRange.IsInRange(-1.0f));
}

TEST_F(BrokenContent, EveryProblemNamesItsFileAndField) {
    // error is a piece of text that one of the reported errors must contain. areasKept is how many
    // areas survive the load: 2 when no listed area is at fault, 1 when one is dropped, 0 when the
    // world file's own values are rejected.
    struct Case {
        const char* label;
        std::string world, a, b;
        std::string error;
        size_t areasKept;
    };
    std::string b = GoodB;
    // Changes the first match only, in its own copy of the text. If from does not occur,
    // std::string::replace throws, so a stale pattern fails the test instead of quietly loading
    // valid content.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Valid as it stands, with two cost types and two slots. It opens the object and ends with a
    // comma, ready for the rest of GoodA.
    const std::string payable =
        R"({"payables": [{"name": "Beacon", "kind": "prop", "position": [0, 0, 2], "cost": [{"type": "Wood", "amount": 20},
            {"type": "Coin", "amount": 5}], "slots": 2, "save": {"set": "Unlockables", "id": 1}}], )";
    const std::string withPayable = payable + std::string(GoodA).substr(1);
    // Limits in the messages follow from the fixture's values. Areas of 4 x 4 tiles of radius 1
    // measure 6 by about 6.93, so the bounds are 3 and 3.464102 from the centre, and z = 9 lies
    // outside. Field paths count from 0 while tier numbers count from 1, so "tier 2" is
    // crowdDetail[1]. When two areas clash, the later one in the list is blamed and dropped.
    const Case cases[] = {
        {"too few board slots", World(), replace(withPayable, "\"slots\": 2", "\"slots\": 1"), b,
         "areas/a.json: payables[0].slots: the board needs a slot for each of the 2 resources of the cost", 1},
        {"a type twice in a cost", World(), replace(withPayable, "\"Coin\"", "\"Wood\""), b,
         "areas/a.json: payables[0].cost[1].type: is listed twice in this cost", 1},
        {"unknown resource", World(), replace(withPayable, "\"Coin\"", "\"Gold\""), b, "payables[0].cost[1].type", 1},
        {"save key used twice", World(), replace(withPayable, R"("set": "Unlockables", "id": 1)", R"("set": "OneTime", "id": 1)"),
         b, R"(areas/b.json: spawners[0].save: save key ("OneTime", 1) is already used by areas/a.json: payables[0])", 1},
        {"duplicate index", World(), GoodA, replace(b, "[0, -1]", "[0, 0]"),
         "areas/b.json: areaIndex: area (0, 0) is already in areas/a.json", 1},
        {"one-time spawner without save key", World(), GoodA, replace(b, R"(, "save": {"set": "OneTime", "id": 1})", ""),
         "areas/b.json: spawners[0].save: missing, expected an object", 1},
        {"spawner outside its area", World(), GoodA, replace(b, "[1, 0, 1]", "[1, 0, 9]"),
         "areas/b.json: spawners[0].position: lies outside the area (x within +-3, z within +-3.464102 of its centre)", 1},
        {"misspelt field", World(), GoodA, replace(b, "\"enemyCount\"", "\"enemyCont\""),
         "areas/b.json: spawners[0].enemyCount: missing, expected an integer from 1 to 50", 1},
        {"bad vector", World(), replace(GoodA, "[0, 0, 1]", "[0, 1]"), b,
         "areas/a.json: startPoints[0].position: expected a list of 3 numbers [x, y, z]", 1},
        {"unknown ground shape", World(), replace(GoodA, "\"area\"", "\"hex\""), b,
         R"(areas/a.json: ground[0].shape: expected one of "area", "box")", 1},
        {"missing area file", World(R"(["areas/a.json", "areas/b.json", "areas/c.json"])"), GoodA, b,
         "areas/c.json: ", 2},
        {"path outside the content", World(R"(["areas/a.json", "../b.json"])"), GoodA, b, "../b.json", 1},
        {"unknown start point", replace(World(), "\"Start\"", "\"Begin\""), GoodA, b,
         "world.json: onBoardingStartPoint: no area has a start point named \"Begin\"", 2},
        {"bad range", replace(World(), "[-2, -1]", "[1, -1]"), GoodA, b,
         "world.json: onBoardAreasYRange: expected [min, max] with min <= max, or [] for none", 0},
        {"bad navigation", replace(World(), "\"tileSize\": 48", "\"tileSize\": 4"), GoodA, b,
         "world.json: navigation.tileSize: expected an integer from 16 to 256", 0},
        {"crowd tiers out of order",
         replace(World(), "\"tileSize\": 48",
                 R"("tileSize": 48, "crowdDetail": [{"fromDistance": 0, "avoidance": "full"},
                                                   {"fromDistance": 0, "avoidance": "none"}])"),
         GoodA, b, "world.json: navigation.crowdDetail: tier 2: fromDistance must be greater than the tier before's", 0},
        {"unknown crowd avoidance",
         replace(World(), "\"tileSize\": 48",
                 R"("tileSize": 48, "crowdDetail": [{"fromDistance": 0, "avoidance": "some"}])"),
         GoodA, b, R"(world.json: navigation.crowdDetail[0].avoidance: expected one of "full", "light", "none")", 0},
        {"far agents moved every other frame while they avoid",
         replace(World(), "\"tileSize\": 48",
                 R"("tileSize": 48, "crowdDetail": [{"fromDistance": 0, "avoidance": "full"},
                                                   {"fromDistance": 20, "avoidance": "light", "stepInterval": 2}])"),
         GoodA, b, "world.json: navigation.crowdDetail: tier 2: stepInterval 2 needs avoidance none", 0},
        {"crowd step interval out of range",
         replace(World(), "\"tileSize\": 48",
                 R"("tileSize": 48, "crowdDetail": [{"fromDistance": 0, "avoidance": "none", "stepInterval": 3}])"),
         GoodA, b, "world.json: navigation.crowdDetail[0].stepInterval: expected an integer from 1 to 2", 0},
        {"huge obstacle", World(), replace(GoodA, R"("ground": [{"shape": "area"}])",
                                           R"("ground": [{"shape": "area"}], "obstacles": [{"name": "Rock",
                                               "position": [0, 0, 0], "size": [1e9, 1, 1]}])"),
         b, "areas/a.json: obstacles[0].size[0]: expected a number > 0 and <= 1000", 1},
        {"area index far out", World(), GoodA, replace(b, "[0, -1]", "[0, 1000000]"),
         "areas/b.json: areaIndex[1]: expected an integer from -1000 to 1000", 1},
        {"huge navigation agent", replace(World(), "\"agentRadius\": 0.5", "\"agentRadius\": 1e6"), GoodA, b,
         "world.json: navigation.agentRadius: expected a number > 0 and <= 10", 0},
        {"no time for the load pass", World(R"(["areas/a.json", "areas/b.json"])", R"("loadPassBudgetMs": 0, )"), GoodA,
         b, "world.json: loadPassBudgetMs: expected a number from 0.01 to 16", 0},
        {"resource node without pieces", World(), replace(GoodA, R"("ground": [{"shape": "area"}])", R"("ground": [{"shape": "area"}], "resourceNodes": [{"name": "Tree", "collectableType": "Wood", "position": [0, 0, 0], "parts": 0, "resourceAmount": 5, "maxHealth": 8}])"), b,
         "areas/a.json: resourceNodes[0].parts: expected an integer from 1 to 12", 1},
        {"resource node without health", World(), replace(GoodA, R"("ground": [{"shape": "area"}])", R"("ground": [{"shape": "area"}], "resourceNodes": [{"name": "Tree", "collectableType": "Wood", "position": [0, 0, 0], "parts": 4, "resourceAmount": 5, "maxHealth": 0}])"), b,
         "areas/a.json: resourceNodes[0].maxHealth: expected a number > 0", 1},
        {"resource node of an unknown type", World(), replace(GoodA, R"("ground": [{"shape": "area"}])", R"("ground": [{"shape": "area"}], "resourceNodes": [{"name": "Tree", "collectableType": "Gold", "position": [0, 0, 0], "parts": 4, "resourceAmount": 5, "maxHealth": 8}])"), b,
         "areas/a.json: resourceNodes[0].collectableType", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // All three files are rewritten for each case, so nothing is carried over from the case
        // before. areas/c.json is never written, which the missing file case relies on.
        dir.Write("world.json", c.world);
        dir.Write("areas/a.json", c.a);
        dir.Write("areas/b.json", c.b);
        WorldContent world = WorldContent::Load();
        EXPECT_FALSE(world.Ok());
        bool found = false;
        // Other errors may be reported as well; one that contains the expected text is enough.
        for (const std::string& error : world.errors) found = found || error.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << (world.errors.empty() ? std::string("no errors") : world.errors.front());
        EXPECT_EQ(world.areas.size(), c.areasKept);
        // Ok and HasWorld differ: an unknown start point is an error, yet both areas are kept and
        // there is still a world.
        EXPECT_EQ(world.HasWorld(), c.areasKept > 0);
    }
}

// Nothing is written to the directory, so the load already fails at world.json.
TEST_F(BrokenContent, NoWorldFileBuildsNothing) {
    WorldContent world = WorldContent::Load();
    EXPECT_FALSE(world.HasWorld());
    EXPECT_NE(world.errors.front().find("world.json"), std::string::npos);
    // This fixture has no runtime of its own. One is created here so that the object count can
    // show that Build left nothing behind.
    engine::Runtime runtime;
    EXPECT_EQ(WorldBuilder::Build(world), nullptr);
    EXPECT_EQ(runtime.ObjectCount(), 0u);
}

} // namespace
