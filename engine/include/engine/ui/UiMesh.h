#pragma once
// Geometry a Graphic emits in its RectTransform's local space, in parts per texture. The UiSystem
// moves it to screen pixels and merges it into the frame's Draw2DList.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

struct UiVertex {
    Vector2 position;  // local UI units
    Vector2 uv;
    Color32 color;
};

struct UiMeshPart {
    TexturePtr texture;  // null: plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class UiMesh {
public:
    void Clear();
    /// Following geometry uses this texture (a new part when it differs from the current one).
    void SetTexture(const TexturePtr& texture);
    /// Quad from four corners in the order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vector2 (&p)[4], const Vector2 (&uv)[4], Color32 color);
    /// Axis-aligned quad with a uv rectangle (uvMin bottom left, uvMax top right).
    void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const std::vector<UiMeshPart>& Parts() const { return _parts; }
    bool Empty() const { return _indices.empty(); }
    /// Screen pixels per local unit where the mesh will be drawn (text bakes glyphs at this scale).
    float PixelScale() const { return _pixelScale; }
    void SetPixelScale(float scale) { _pixelScale = scale > 0.0f ? scale : 1.0f; }

private:
    UiMeshPart& CurrentPart();

    std::vector<UiVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<UiMeshPart> _parts;
    TexturePtr _texture;
    float _pixelScale = 1.0f;
};

} // namespace engine::ui
