#pragma once
// Places the glyphs of a TextMesh in its object's space (x right, y up, units of the world).
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"

namespace engine {

class TextMesh;

struct GlyphQuad {
    Vector2 min, max;      // corners in object space
    Vector2 uvMin, uvMax;  // in the font atlas
};

class TextLayout {
public:
    /// Fills `quads` and returns the bounds of the whole text block (empty text: a point at 0).
    static Bounds Build(const TextMesh& text, std::vector<GlyphQuad>& quads);
};

} // namespace engine
