#pragma once
// The glyphs of world-space text: DejaVu Sans when the system has it, else Dear ImGui's built-in font,
// baked once per process into an alpha texture (Basic Latin, Latin-1 and Latin Extended-A, so the
// game's Turkish log and label texts show).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

class FontAtlas {
public:
    struct Glyph {
        float advance;              // pixels
        float x0, y0, x1, y1;       // pixels from the pen, y down from the line top
        float u0, v0, u1, v1;       // texture coordinates, v up (bottom row 0)
        bool visible;
    };

    static const FontAtlas& Get();

    /// The glyph for a code point (a fallback for unknown ones); null only when the font is missing.
    const Glyph* Find(uint32_t codepoint) const;
    /// Pixels per em the atlas was baked at.
    float PixelSize() const { return _pixelSize; }
    const TexturePtr& Texture() const { return _texture; }

    /// Splits UTF-8 into code points (a broken sequence gives U+FFFD and moves on).
    static std::vector<uint32_t> DecodeUtf8(const std::string& text);

private:
    FontAtlas();
    float _pixelSize = 48.0f;
    std::vector<Glyph> _glyphs;       // by code point up to _glyphs.size()
    std::vector<bool> _present;
    Glyph _fallback{};
    TexturePtr _texture;
};

} // namespace engine
