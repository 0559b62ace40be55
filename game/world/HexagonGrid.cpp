/*
 * Converts between world positions, hex tiles and areas. A world position is snapped to a tile by
 * GetClosestTile, and GetTileAreaIndex then groups that tile into an area. The conversions use
 * hexWidth and hexHeight as spacing, so CalculateSize has to run again after hexRadius changes.
 */
#include "world/HexagonGrid.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace {

// Tiles stay far from the int limits so that neighbour offsets never overflow, whatever the input.
constexpr int TileLimit = 1 << 28;

int TruncateTile(float value) {
    int truncated = engine::Mathf::SaturateToInt(static_cast<double>(value));
    if (truncated > TileLimit) return TileLimit;
    if (truncated < -TileLimit) return -TileLimit;
    return truncated;
}

int FloorDiv(int value, int size) {
    if (size == 0) return 0;
    int quotient = value / size;
    // Integer division rounds toward zero, so a remainder with differing signs needs one step
    // down. With size 8, tile -1 gives 0 and becomes -1, while -8 divides evenly and stays -1.
    if ((value % size != 0) && ((value < 0) != (size < 0))) --quotient;
    return quotient;
}

} // namespace

void HexagonGrid::CalculateSize() {
    hexHeight = HexHeightFor(hexRadius);
    hexWidth = HexWidthFor(hexRadius);
}

engine::Vector3 HexagonGrid::GetWorldPos(engine::Vector2Int tile) const {
    float z = hexHeight * static_cast<float>(tile.y);
    // With radius 1, tile (1, 0) lies at x 1.5, z 0.866. Negative odd columns shift too.
    if (IsOddColumn(tile.x)) z += hexHeight * 0.5f;
    return {hexWidth * static_cast<float>(tile.x), 0.0f, z};
}

engine::Vector3 HexagonGrid::GetPoint(int index) const {
    float angle = static_cast<float>(index) * 60.0f * engine::Mathf::Deg2Rad;
    return {std::cos(angle) * hexRadius, 0.0f, std::sin(angle) * hexRadius};
}

// Divides to get a rough base tile, then keeps the candidate whose centre is nearest. The height
// of worldPos adds the same amount to each score, so it does not favour a tile.
engine::Vector2Int HexagonGrid::GetClosestTile(engine::Vector3 worldPos) const {
    if (hexWidth <= 0.0f || hexHeight <= 0.0f) return {0, 0};
    engine::Vector2Int base{TruncateTile(worldPos.x / hexWidth), TruncateTile(worldPos.z / hexHeight)};
    float bestScore = std::numeric_limits<float>::max();
    engine::Vector2Int best{0, 0};
    for (engine::Vector2Int offset : _neighboursIndexes) {
        float score = (GetWorldPos(base + offset) - worldPos).SqrMagnitude();
        // The strict comparison lets the earlier candidate win a tie.
        if (score < bestScore) {
            bestScore = score;
            best = offset;
        }
    }
    return base + best;
}

engine::Vector2Int HexagonGrid::GetTileAreaIndex(engine::Vector2Int tile) const {
    return {FloorDiv(tile.x, areaSize.x), FloorDiv(tile.y, areaSize.y)};
}

engine::Vector3 HexagonGrid::AreaIndexToWorldPos(engine::Vector2Int areaIndex) const {
    float sizeX = static_cast<float>(areaSize.x);
    float sizeY = static_cast<float>(areaSize.y);
    // With the default sizes, area (0, 0) gives x = 6 and area (-1, 0) gives x = -6.
    return {hexWidth * (sizeX * static_cast<float>(areaIndex.x)) + hexWidth * sizeX * 0.5f, 0.0f,
            hexHeight * (sizeY * static_cast<float>(areaIndex.y)) + hexHeight * sizeY * 0.5f};
}

std::string HexagonGrid::IndexText(engine::Vector2Int index) {
    std::string text("(");
    text += std::to_string(index.x);
    text += ", ";
    text += std::to_string(index.y);
    text += ')';
    return text;
}

engine::Vector2 HexagonGrid::AreaWorldSize() const {
    return {hexWidth * static_cast<float>(areaSize.x), hexHeight * static_cast<float>(areaSize.y)};
}
