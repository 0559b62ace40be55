/*
 * Bakes glyphs with ImGui's font builder on the first Get and copies them into an engine texture
 * and a table indexed by code point. Text goes through DecodeUtf8, then Find for each code point.
 * The ImGui atlas dies with the constructor, so everything needed later is copied out there. Pixel
 * rows and v coordinates are flipped together; flipping only one would sample the wrong rows.
 */
#include "render/FontAtlas.h"

#include <filesystem>

#include <imgui.h>

namespace engine {

namespace {
constexpr uint32_t LastCodepoint = 0x17F;
const char* const FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

const FontAtlas& FontAtlas::Get() {
    static const FontAtlas atlas;
    return atlas;
}

FontAtlas::FontAtlas() {
    // A font atlas of ImGui's own, outside any ImGui context: it bakes with stb_truetype.
    ImFontAtlas atlas;
    // First and last code point, ended by zero. ImGui keeps the pointer until the atlas is built,
    // so the array has to outlive the call.
    static const ImWchar ranges[] = {0x0020, static_cast<ImWchar>(LastCodepoint), 0};
    ImFont* font = nullptr;
    std::error_code ec;
    // Checked first because ImGui asserts on a font file it cannot open.
    if (std::filesystem::exists(FontPath, ec)) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        font = atlas.AddFontFromFileTTF(FontPath, _pixelSize, &config, ranges);
    }
    if (font == nullptr) {
        ImFontConfig config;
        config.SizePixels = 26.0f;
        font = atlas.AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
    // Leaves the texture null, which makes Find return null.
    if (font == nullptr || pixels == nullptr || w <= 0 || h <= 0) return;
    _pixelSize = font->FontSize;

    _texture = std::make_shared<Texture2D>(w, h, "FontAtlas");
    std::vector<uint8_t>& px = _texture->MutablePixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // In an image 4 rows high, source row 0 lands in row 3. Colour is white and coverage
            // goes to alpha, so a tint can colour the text.
            size_t dst = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
            px[dst] = px[dst + 1] = px[dst + 2] = 255;
            px[dst + 3] = pixels[size_t(y) * size_t(w) + size_t(x)];
        }

    auto convert = [](const ImFontGlyph& g) {
        Glyph out;
        out.advance = g.AdvanceX;
        out.x0 = g.X0;
        out.y0 = g.Y0;
        out.x1 = g.X1;
        out.y1 = g.Y1;
        out.u0 = g.U0;
        out.u1 = g.U1;
        // V0 0.1 and V1 0.2 become v0 0.8 and v1 0.9, so v0 stays the lower edge.
        out.v0 = 1.0f - g.V1;
        out.v1 = 1.0f - g.V0;
        out.visible = g.Visible != 0;
        return out;
    };
    _glyphs.resize(LastCodepoint + 1);
    _present.assign(LastCodepoint + 1, false);
    for (uint32_t c = 0x20; c <= LastCodepoint; ++c)
        if (const ImFontGlyph* g = font->FindGlyphNoFallback(static_cast<ImWchar>(c))) {
            _glyphs[c] = convert(*g);
            _present[c] = true;
        }
    if (const ImFontGlyph* q = font->FindGlyphNoFallback('?')) _fallback = convert(*q);
}

const FontAtlas::Glyph* FontAtlas::Find(uint32_t codepoint) const {
    if (!_texture) return nullptr;
    if (codepoint < _glyphs.size() && _present[codepoint]) return &_glyphs[codepoint];
    return &_fallback;
}

std::vector<uint32_t> FontAtlas::DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        uint32_t cp;
        int extra;
        if (b < 0x80) { cp = b; extra = 0; }
        else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; extra = 1; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; extra = 2; }
        else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; extra = 3; }
        else { out.push_back(0xFFFD); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + size_t(k) >= text.size()) { ok = false; break; }
            auto c = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((c & 0xC0) != 0x80) { ok = false; break; }
            // Bytes C3 BC give 3, then 3 * 64 + 60 = 252, which is U+00FC.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is skipped, so a valid character right after a broken sequence is
        // still read.
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

} // namespace engine
