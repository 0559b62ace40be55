/*
 * Checks the conversions between world positions, hexagonal tiles and rectangular areas of tiles.
 * Positions lie in the x-z plane: the tile's x selects a column, its y a row, and height plays no
 * part in finding a tile. A tile's centre follows directly from its indexes, while the way back
 * has to search for the nearest centre, so most of the care goes into borders, ties, negative
 * indexes and positions too large for an int. Each test makes its own grid, which must be
 * initialised after its radius is set.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "WorldPrinters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "world/HexagonGrid.h"

using engine::Vector2Int;
using engine::Vector3;

namespace {

class HexGrid : public ::testing::Test {
protected:
    // The radius is set before Initialize, so that hexHeight (sqrt(3) * radius) and hexWidth (1.5
    // * radius, the distance between columns) match it. The area size may still be changed
    // afterwards, as the area test does.
    HexagonGrid& MakeGrid(float radius, Vector2Int areaSize) {
        auto& g = engine::GameObject::Create("Grid").AddComponent<HexagonGrid>();
        g.hexRadius = radius;
        g.areaSize = areaSize;
        g.Initialize();
        return g;
    }
    engine::Runtime runtime;
};

// Compares component by component with a small tolerance, since the expected values are rounded
// decimals. A failure is reported from inside this helper, so callers in a loop add a trace naming
// their case.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(HexGrid, TileCentresShiftOddColumnsHalfARowUpNegativeOnesIncluded) {
    HexagonGrid& grid = MakeGrid(1.0f, {4, 4});
    EXPECT_FLOAT_EQ(grid.hexHeight, 1.7320508f);
    EXPECT_FLOAT_EQ(grid.hexWidth, 1.5f);
    struct Case {
        Vector2Int tile;
        Vector3 centre;
    };
    // A centre is x = 1.5 * column and z = 1.7320508 * (row + 0.5 if the column is odd). For (-3,
    // -2) that gives -4.5 and 1.7320508 * -1.5 = -2.598. In C++ -3 % 2 is -1, so a test for a
    // remainder of 1 would miss the negative odd columns.
    const Case cases[] = {
        {{0, 0}, {0, 0, 0}},
        {{1, 0}, {1.5f, 0, 0.8660254f}},
        {{2, 0}, {3.0f, 0, 0}},
        {{-1, 0}, {-1.5f, 0, 0.8660254f}},      // -1 is odd
        {{-3, -2}, {-4.5f, 0, -2.5980762f}},    // so is -3
        {{-2, -1}, {-3.0f, 0, -1.7320508f}},
        {{0, 3}, {0, 0, 5.1961524f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.tile));
        ExpectNear(grid.GetWorldPos(c.tile), c.centre);
        EXPECT_EQ(grid.GetClosestTile(c.centre), c.tile);
    }
    // Corner i lies at 60 * i degrees from the x axis, one radius from the centre, so corners 0
    // and 3 point along the column direction.
    ExpectNear(grid.GetPoint(0), {1, 0, 0});
    ExpectNear(grid.GetPoint(1), {0.5f, 0, 0.8660254f});
    ExpectNear(grid.GetPoint(3), {-1, 0, 0});
}

TEST_F(HexGrid, TilesGroupIntoAreasByFloorDivision) {
    HexagonGrid& grid = MakeGrid(1.0f, {4, 3});
    struct Case {
        Vector2Int tile;
        Vector2Int area;
    };
    // Division must round down, not towards zero: -5 / 4 belongs to area -2, while -4 is still in
    // area -1. Rounding towards zero would make area 0 nearly twice as wide as the others.
    const Case cases[] = {
        {{0, 0}, {0, 0}},   {{3, 2}, {0, 0}},   {{4, 3}, {1, 1}},   {{-1, -1}, {-1, -1}},
        {{-4, -3}, {-1, -1}}, {{-5, -4}, {-2, -2}}, {{-8, 5}, {-2, 1}}, {{7, -7}, {1, -3}},
    };
    for (const Case& c : cases) EXPECT_EQ(grid.GetTileAreaIndex(c.tile), c.area) << testing::PrintToString(c.tile);
    // A size of zero must not be divided by. That axis gives area 0 for whatever column, while the
    // other still divides: -4 / 3 rounds down to -2.
    grid.areaSize = {0, 3};
    EXPECT_EQ(grid.GetTileAreaIndex({-9, -4}), (Vector2Int{0, -2}));
}

TEST_F(HexGrid, AreaCentresAndTheirRoundTrip) {
    HexagonGrid& grid = MakeGrid(1.0f, {4, 3});
    // An area of 4 by 3 tiles is 6 wide and 5.196 deep, and its centre is half of each. The centre
    // falls midway between the second and third row of an even column, and both belong to the same
    // area, so the tie cannot spoil the round trip.
    ExpectNear(grid.AreaIndexToWorldPos({0, 0}), {3.0f, 0, 2.5980762f});
    ExpectNear(grid.AreaIndexToWorldPos({-1, 2}), {-3.0f, 0, 2.5980762f + 2 * 5.1961524f});
    for (int x = -4; x <= 4; ++x)
        for (int y = -4; y <= 4; ++y) EXPECT_EQ(grid.WorldPosToAreaIndex(grid.AreaIndexToWorldPos({x, y})), (Vector2Int{x, y}));
}

TEST_F(HexGrid, ClosestTileIsTheNearestCentreEverywhere) {
    HexagonGrid& grid = MakeGrid(1.0f, {4, 4});
    // The point next to tile (2, 1), at the top of an even column beside an odd one: the classic seven
    // candidates around the truncated tile do not hold (2, 1).
    EXPECT_EQ(grid.GetClosestTile({2.99f, 0, 1.73f}), (Vector2Int{2, 1}));
    // Every sample of a field around the origin maps to a tile whose centre is as near as any.
    for (float x = -9.0f; x <= 9.0f; x += 0.173f) {
        for (float z = -9.0f; z <= 9.0f; z += 0.191f) {
            Vector3 p{x, 0, z};
            Vector2Int tile = grid.GetClosestTile(p);
            float got = (grid.GetWorldPos(tile) - p).SqrMagnitude();
            float best = std::numeric_limits<float>::max();
            // The searched columns and rows reach about 12 units out, beyond the sampled 9, so the
            // true nearest centre is among them. Distances are compared rather than tiles, so a
            // sample on a border may go either way.
            for (int c = -8; c <= 8; ++c)
                for (int r = -7; r <= 7; ++r) best = std::min(best, (grid.GetWorldPos({c, r}) - p).SqrMagnitude());
            ASSERT_LE(got, best + 1e-4f) << "at (" << x << ", " << z << ")";
        }
    }
}

TEST_F(HexGrid, TiesGoToTheEarlierOffsetAndHeightIsIgnored) {
    HexagonGrid& grid = MakeGrid(1.0f, {4, 4});
    // Halfway between (0, 0) and (0, 1): (0, 0) comes first.
    EXPECT_EQ(grid.GetClosestTile({0, 0, 0.8660254f}), (Vector2Int{0, 0}));
    // Halfway between (0, 0) and (-1, 0).
    EXPECT_EQ(grid.GetClosestTile({-0.75f, 0, 0.4330127f}), (Vector2Int{0, 0}));
    // Halfway between (-1, 0) and (-1, -1), seen from the base tile (-1, 0).
    EXPECT_EQ(grid.GetClosestTile({-1.5f, 0, 0}), (Vector2Int{-1, 0}));
    EXPECT_EQ(grid.GetClosestTile({2.99f, 40.0f, 1.73f}), (Vector2Int{2, 1}));
}

TEST_F(HexGrid, NonFiniteAndHugePositionsGiveATileWithoutOverflow) {
    HexagonGrid& grid = MakeGrid(1.0f, {4, 4});
    float inf = std::numeric_limits<float>::infinity();
    // Converting NaN or an out-of-range float to int is undefined in C++, so such values have to
    // be dealt with before the conversion. The area index is computed too, only to show that the
    // arithmetic after it copes.
    for (Vector3 p : {Vector3{std::nanf(""), 0, 0}, Vector3{inf, 0, -inf}, Vector3{3e38f, 0, -3e38f}}) {
        Vector2Int tile = grid.GetClosestTile(p);
        EXPECT_LE(std::abs(tile.x), (1 << 28) + 1);
        EXPECT_LE(std::abs(tile.y), (1 << 28) + 1);
        (void)grid.WorldPosToAreaIndex(p);
    }
}

} // namespace
