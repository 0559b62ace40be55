/*
 * Loads TrueType fonts, answers layout questions about them and draws glyphs into one atlas
 * texture per font. Metrics are kept in font units or ems and multiplied by the requested size,
 * while Bake rasterises each character once per pixel size. A font without outline data still
 * gives estimated metrics but bakes nothing. When the atlas fills up it is wiped and its
 * generation rises, so glyphs baked earlier must be requested again.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"

// The one translation unit with the rasteriser; static keeps its symbols private to the engine.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::ui {

struct Font::Impl {
    // The rasteriser's info keeps a pointer into these bytes, so they must live and stay unchanged
    // as long as it does.
    std::vector<uint8_t> data;
    stbtt_fontinfo info{};
    float unitsToEm = 0.0f;  // em size 1 per font unit
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

Font::Font(std::string name) : _name(std::move(name)) {}
Font::~Font() = default;

FontPtr Font::FromMemory(std::vector<uint8_t> bytes, std::string name) {
    auto impl = std::make_unique<Impl>();
    // Moved into place before stbtt_InitFont, which records the buffer's address. Moving the
    // unique_ptr later leaves that address unchanged.
    impl->data = std::move(bytes);
    if (impl->data.empty()) return nullptr;
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) return nullptr;
    // For a font with 2048 units per em this is 1/2048, so an ascent of 1900 units at size 16
    // comes to about 14.8.
    impl->unitsToEm = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    if (!(impl->unitsToEm > 0.0f)) return nullptr;
    FontPtr font(new Font(std::move(name)));
    font->_impl = std::move(impl);
    font->_atlas = std::make_shared<Texture2D>(AtlasSize, AtlasSize, "FontAtlas " + font->_name);
    font->_atlas->SetFilter(TextureFilter::Bilinear);
    // Transparent white: Bake writes alpha alone, so the colour set here is what glyphs keep.
    font->_atlas->Fill(Color32(255, 255, 255, 0));
    return font;
}

FontPtr Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("Font: cannot open " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FontPtr font = FromMemory(std::move(bytes), path);
    if (!font) Log::Warning("Font: not a usable TrueType file: " + path);
    return font;
}

FontPtr Font::Fallback(std::string name) { return FontPtr(new Font(std::move(name))); }

// The first call loads both faces, whichever is asked for. A face that fails to load stays a
// fallback for the rest of the run.
const FontPtr& Font::Default(bool bold) {
    static const FontPtr regular = [] {
        FontPtr f = Load(RegularPath);
        return f ? f : Fallback("fallback regular");
    }();
    static const FontPtr boldFace = [] {
        FontPtr f = Load(BoldPath);
        return f ? f : Fallback("fallback bold");
    }();
    return bold ? boldFace : regular;
}

// Without outlines: a plain proportional guess, enough for layout to behave.
float Font::Ascent(float size) const {
    if (!_impl) return size * 0.8f;
    return static_cast<float>(_impl->ascent) * _impl->unitsToEm * size;
}

float Font::Descent(float size) const {
    if (!_impl) return size * -0.2f;
    return static_cast<float>(_impl->descent) * _impl->unitsToEm * size;
}

float Font::LineHeight(float size) const {
    if (!_impl) return size * 1.2f;
    // Descent is negative below the baseline, so subtracting it adds height: 1900, -500 and no gap
    // make 2400 units.
    return static_cast<float>(_impl->ascent - _impl->descent + _impl->lineGap) * _impl->unitsToEm * size;
}

int Font::GlyphIndex(char32_t codepoint) const {
    auto it = _glyphIndex.find(codepoint);
    if (it != _glyphIndex.end()) return it->second;
    int g = stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint));
    // Glyph 0 means the font lacks the character, so the replacement character is tried; if that
    // is missing too, 0 stands. The result is cached either way.
    if (g == 0 && codepoint != 0xFFFD) g = stbtt_FindGlyphIndex(&_impl->info, 0xFFFD);
    _glyphIndex.emplace(codepoint, g);
    return g;
}

float Font::Advance(char32_t codepoint, float size) const {
    if (!_impl) return (codepoint == U' ' ? 0.3f : 0.55f) * size;
    auto it = _advanceUnits.find(codepoint);
    if (it == _advanceUnits.end()) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&_impl->info, GlyphIndex(codepoint), &advance, &bearing);
        // Cached in ems, so one entry serves every size: 1024 of 2048 units is stored as 0.5 and
        // gives 12 at size 24.
        it = _advanceUnits.emplace(codepoint, static_cast<float>(advance) * _impl->unitsToEm).first;
    }
    return it->second * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    if (!_impl) return 0.0f;
    int k = stbtt_GetGlyphKernAdvance(&_impl->info, GlyphIndex(left), GlyphIndex(right));
    return static_cast<float>(k) * _impl->unitsToEm * size;
}

// Pointers returned by Bake before this are invalid afterwards, since the map that holds the
// glyphs is cleared.
void Font::ResetAtlas() {
    _baked.clear();
    _penX = 1;
    _penY = 1;
    _shelfHeight = 0;
    _atlas->Fill(Color32(255, 255, 255, 0));
    ++_generation;
}

// Packs glyphs left to right on shelves, each new shelf starting above the tallest glyph of the
// last. Returns null for a font without outlines.
const Font::BakedGlyph* Font::Bake(char32_t codepoint, int pixelSize) {
    if (!_impl) return nullptr;
    // The upper limit keeps the size within the 8 bits the key leaves for it: U+0041 at 16 becomes
    // 0x4110. Larger requests share the glyph baked at 200.
    pixelSize = std::clamp(pixelSize, 4, 200);
    uint64_t key = (static_cast<uint64_t>(codepoint) << 8) | static_cast<uint64_t>(pixelSize);
    if (auto it = _baked.find(key); it != _baked.end()) return &it->second;

    int glyph = GlyphIndex(codepoint);
    float scale = stbtt_ScaleForMappingEmToPixels(&_impl->info, static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&_impl->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    BakedGlyph baked;
    // Blank glyphs such as a space, and ones too big for the atlas, skip the drawing but are still
    // cached, without hasBitmap.
    if (w > 0 && h > 0 && w < AtlasSize - 2 && h < AtlasSize - 2) {
        // The extra pixel leaves a gap between glyphs, so that bilinear filtering does not pick up
        // a neighbour.
        if (_penX + w + 1 > AtlasSize) {
            _penX = 1;
            _penY += _shelfHeight + 1;
            _shelfHeight = 0;
        }
        // After a reset the glyph is sure to fit, because the size test above leaves room for the
        // margins around it.
        if (_penY + h + 1 > AtlasSize) {
            // Full: start over. Texts notice the new generation and bake what they need again.
            ResetAtlas();
        }
        std::vector<unsigned char> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h));
        stbtt_MakeGlyphBitmap(&_impl->info, bitmap.data(), w, h, w, scale, scale, glyph);
        std::vector<uint8_t>& px = _atlas->MutablePixels();
        for (int row = 0; row < h; ++row) {
            // The rasteriser writes top-down; the texture is stored bottom-up.
            int ty = _penY + (h - 1 - row);
            for (int col = 0; col < w; ++col) {
                size_t i = (static_cast<size_t>(ty) * AtlasSize + static_cast<size_t>(_penX + col)) * 4;
                px[i + 3] = bitmap[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)];
            }
        }
        baked.hasBitmap = true;
        // The box has y pointing down, so its bottom edge y1 is negated. A glyph from -10 to 3
        // gets offset -3 and height 13.
        baked.offset = Vector2(static_cast<float>(x0), static_cast<float>(-y1));
        baked.size = Vector2(static_cast<float>(w), static_cast<float>(h));
        const float inv = 1.0f / static_cast<float>(AtlasSize);
        baked.uvMin = Vector2(static_cast<float>(_penX) * inv, static_cast<float>(_penY) * inv);
        baked.uvMax = Vector2(static_cast<float>(_penX + w) * inv, static_cast<float>(_penY + h) * inv);
        _penX += w + 1;
        _shelfHeight = std::max(_shelfHeight, h);
    }
    return &_baked.emplace(key, baked).first->second;
}

} // namespace engine::ui
