#pragma once
// A TrueType font: metrics for layout and glyph bitmaps packed on demand into one RGBA atlas
// texture (white, coverage in alpha). Sizes are em sizes in UI units; bitmaps are baked at the
// screen pixel size they are drawn at. When the atlas is full it starts over (Generation() rises
// and texts lay out again).
//
// A Font that could not be loaded keeps working with approximate metrics and no bitmaps, so
// layout logic runs (and stays testable) on machines without the font file.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

class Font;
using FontPtr = std::shared_ptr<Font>;

class Font {
public:
    /// Glyph bitmap placement relative to the pen on the baseline, in pixels of the baked size (y up).
    struct BakedGlyph {
        bool hasBitmap = false;
        Vector2 offset;  // bottom-left of the bitmap from the pen
        Vector2 size;
        Vector2 uvMin;
        Vector2 uvMax;
    };

    static constexpr const char* RegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int AtlasSize = 1024;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Loads a .ttf file; null (with a log line) when it cannot be read or parsed.
    static FontPtr Load(const std::string& path);
    /// A font from memory (the bytes are copied); null on bad data.
    static FontPtr FromMemory(std::vector<uint8_t> bytes, std::string name);
    /// The game's regular or bold face, loaded once; never null (approximate metrics when missing).
    static const FontPtr& Default(bool bold = false);
    /// Approximate metrics only (what Default() gives when the file is missing).
    static FontPtr Fallback(std::string name = "fallback");

    const std::string& Name() const { return _name; }
    /// True when real outlines are loaded (bitmaps can be drawn).
    bool HasOutlines() const { return _impl != nullptr; }

    float Ascent(float size) const;
    /// Below the baseline, negative.
    float Descent(float size) const;
    float LineHeight(float size) const;
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;

    /// Bakes (once) and returns the glyph at a pixel size (clamped to 4..200). Null without outlines.
    const BakedGlyph* Bake(char32_t codepoint, int pixelSize);
    /// The atlas; null without outlines.
    const TexturePtr& Atlas() const { return _atlas; }
    uint64_t Generation() const { return _generation; }

private:
    struct Impl;
    explicit Font(std::string name);
    int GlyphIndex(char32_t codepoint) const;
    void ResetAtlas();

    std::string _name;
    std::unique_ptr<Impl> _impl;
    TexturePtr _atlas;
    uint64_t _generation = 1;
    // Shelf packing of the atlas.
    int _penX = 1;
    int _penY = 1;
    int _shelfHeight = 0;
    std::unordered_map<uint64_t, BakedGlyph> _baked;
    mutable std::unordered_map<char32_t, int> _glyphIndex;
    mutable std::unordered_map<char32_t, float> _advanceUnits;
};

} // namespace engine::ui
