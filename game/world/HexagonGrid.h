#pragma once
// The world's flat-topped hex tiling and its grouping into rectangular areas. Pure geometry: tiles are
// (column, row) pairs, areas (area x, area y) pairs; world positions use x and z only.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

class HexagonGrid : public engine::Component {
public:
    /// Centre to corner of one tile.
    float hexRadius = 1.0f;
    /// Extent of a tile along z, also the row spacing (sqrt 3 x radius).
    float hexHeight = 1.7320508f;
    /// Column spacing along x (1.5 x radius).
    float hexWidth = 1.5f;
    /// Tile columns (x) and rows (y) per area.
    engine::Vector2Int areaSize{8, 7};

    /// Sets hexHeight and hexWidth from hexRadius.
    void Initialize() { CalculateSize(); }
    void CalculateSize();

    /// Centre of a tile; odd columns sit half a row higher.
    engine::Vector3 GetWorldPos(engine::Vector2Int tile) const;
    /// Corner `index` (0-5) of a tile centred at the origin.
    engine::Vector3 GetPoint(int index) const;
    engine::Vector2Int GetClosestTile(engine::Vector3 worldPos) const;
    engine::Vector3 GetClosestTilePos(engine::Vector3 worldPos) const { return GetWorldPos(GetClosestTile(worldPos)); }
    /// Floor division per axis, so negative tiles land in negative areas; an area size of 0 gives 0.
    engine::Vector2Int GetTileAreaIndex(engine::Vector2Int tile) const;
    engine::Vector2Int WorldPosToAreaIndex(engine::Vector3 worldPos) const { return GetTileAreaIndex(GetClosestTile(worldPos)); }
    /// World centre of an area (no odd-column shift).
    engine::Vector3 AreaIndexToWorldPos(engine::Vector2Int areaIndex) const;
    /// Extent of one area on the ground: x along x, y along z.
    engine::Vector2 AreaWorldSize() const;

    /// "(x, y)", for messages about tiles and areas.
    static std::string IndexText(engine::Vector2Int index);
    static bool IsOddColumn(int column) { return (column & 1) != 0; }
    static constexpr float HexHeightFor(float radius) { return 1.7320508f * radius; }
    static constexpr float HexWidthFor(float radius) { return 1.5f * radius; }

private:
    // Candidates around the truncated base tile, in tie-break order: the first seven are the classic
    // neighbourhood; the last two cover the tiles up a row in the side columns, without which a point
    // near the top of an even column next to an odd one snapped to a tile well away from it.
    static constexpr std::array<engine::Vector2Int, 9> _neighboursIndexes{{
        {0, 0}, {-1, 0}, {-1, -1}, {0, 1}, {0, -1}, {1, 0}, {1, -1}, {-1, 1}, {1, 1}}};
};
