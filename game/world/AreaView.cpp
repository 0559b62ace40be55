/*
 * Builds the ground and the obstacles of one area as children of the component's own object. The
 * grid gives tile positions in world space, and they are made local by subtracting the root's
 * position, so the root must already stand at its final place, without rotation or scale, when
 * Build runs. Build adds children and removes none, so a second call would lay a second set over
 * the first.
 */
#include "AreaView.h"

#include <vector>

#include "AreaContent.h"
#include "HexagonGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"

namespace {

constexpr float TileThickness = 0.3f;
// Enlarges the hexagon's radius by 0.2 percent: a radius of 5 becomes 5.01.
constexpr float TileOverlap = 1.002f;

// The odd shade is the lighter one in both palettes, greens for a town and sand colours elsewhere.
engine::Color TileColor(bool town, bool odd) {
    if (town) return odd ? engine::Color(0.62f, 0.78f, 0.55f) : engine::Color(0.56f, 0.72f, 0.5f);
    return odd ? engine::Color(0.93f, 0.82f, 0.6f) : engine::Color(0.87f, 0.75f, 0.53f);
}

// Each call creates its own material, so the two tile meshes can differ in colour.
void AddMeshObject(engine::Transform& parent, const char* name, engine::MeshPtr mesh, engine::Color color) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        engine::Material::Create(engine::Shader::Lit(), color, name));
}

} // namespace

void AreaView::Build(const AreaContent& content, const HexagonGrid& grid) {
    engine::Transform& root = GetTransform();
    engine::Vector3 centre = root.Position();
    // Every tile of this area, merged into one mesh per colour so an area costs two draws.
    // Tiles meet edge to edge (a hair over, so that rounding opens no crack): the ground reads as one surface,
    // its tiles told apart by their alternating shades.
    engine::MeshPtr hex = engine::MeshPrimitives::HexPrism(grid.hexRadius * TileOverlap, TileThickness);
    std::vector<engine::CombineInstance> tiles[2];
    // Global index of the area's first tile. With areas of 10 by 8 tiles, area (2, -1) starts at
    // tile (20, -8).
    engine::Vector2Int first{content.areaIndex.x * grid.areaSize.x, content.areaIndex.y * grid.areaSize.y};
    for (int c = 0; c < grid.areaSize.x; ++c) {
        for (int r = 0; r < grid.areaSize.y; ++r) {
            engine::Vector2Int tile{first.x + c, first.y + r};
            engine::Vector3 local = grid.GetWorldPos(tile) - centre;
            // Replaces the grid's height. Lowering by half the thickness, 0.15, puts the top face
            // of a prism centred on its origin at the root's height.
            local.y = -TileThickness * 0.5f;
            // Uses the global column and not c, so the stripes continue across area borders even
            // when an area has an odd number of columns.
            int shade = HexagonGrid::IsOddColumn(tile.x) ? 1 : 0;
            tiles[shade].push_back({hex, engine::Matrix4x4::Translate(local)});
        }
    }
    // Town id 0 is a town; a negative id means none.
    bool town = content.townId >= 0;
    AddMeshObject(root, "Tiles A", engine::Mesh::Combine(tiles[0], "AreaTilesA"), TileColor(town, false));
    AddMeshObject(root, "Tiles B", engine::Mesh::Combine(tiles[1], "AreaTilesB"), TileColor(town, true));
    for (const AreaObstacle& obstacle : content.obstacles) {
        engine::GameObject& box = engine::Primitives::Create(engine::PrimitiveType::Box, "Obstacle " + obstacle.name,
                                                             engine::Color(0.55f, 0.52f, 0.5f), &root);
        // Obstacle positions are already local to the area, so the centre is not subtracted as it
        // is for the tiles.
        box.GetTransform().SetLocalPosition(obstacle.position);
        box.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, obstacle.rotationY, 0.0f));
        box.GetTransform().SetLocalScale(obstacle.size);
    }
}
