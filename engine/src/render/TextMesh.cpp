/*
 * Lays out a text as one quad per visible glyph, in object space. Build splits the text into lines
 * and measures them in atlas pixels, places the whole block by its anchor, shifts each line by its
 * alignment and scales to world units at the end. LocalBounds runs the same layout and keeps only
 * the box.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "render/FontAtlas.h"
#include "render/TextLayout.h"

namespace engine {

void TextMesh::SetFontSize(int size) {
    _fontSize = size <= 0 ? 13 : std::min(size, 500);
    ++_version;
}

Bounds TextMesh::LocalBounds() const {
    std::vector<GlyphQuad> quads;
    return TextLayout::Build(*this, quads);
}

Bounds TextLayout::Build(const TextMesh& text, std::vector<GlyphQuad>& quads) {
    quads.clear();
    const FontAtlas& font = FontAtlas::Get();
    const float scale = text.EmSize() / font.PixelSize();  // world units per atlas pixel
    const float lineHeight = font.PixelSize() * text.LineSpacing();

    // Lines of code points with their widths in atlas pixels.
    std::vector<std::vector<uint32_t>> lines(1);
    for (uint32_t cp : FontAtlas::DecodeUtf8(text.Text())) {
        // Only the newline breaks a line; carriage returns are dropped, so a pair of both counts
        // once.
        if (cp == '\n') lines.emplace_back();
        else if (cp != '\r') lines.back().push_back(cp);
    }
    std::vector<float> widths;
    float blockWidth = 0.0f;
    for (const auto& line : lines) {
        float w = 0.0f;
        // Characters missing from the font add no width, just as the placing loop below skips
        // them; the two must agree or the alignment drifts.
        for (uint32_t cp : line)
            if (const FontAtlas::Glyph* g = font.Find(cp)) w += g->advance;
        widths.push_back(w);
        blockWidth = std::max(blockWidth, w);
    }
    const float blockHeight = lineHeight * float(lines.size());

    int anchor = static_cast<int>(text.Anchor());
    // Anchor 5 gives column 2 and row 1, the middle of the right edge: left becomes -blockWidth
    // and top half of blockHeight.
    int column = anchor % 3, row = anchor / 3;  // column: left/centre/right; row: upper/middle/lower
    float left = column == 0 ? 0.0f : (column == 1 ? -blockWidth * 0.5f : -blockWidth);
    float top = row == 0 ? 0.0f : (row == 1 ? blockHeight * 0.5f : blockHeight);
    float align = text.Alignment() == TextAlignment::Left ? 0.0f : (text.Alignment() == TextAlignment::Center ? 0.5f : 1.0f);

    for (size_t l = 0; l < lines.size(); ++l) {
        // Shares out the space a line leaves in the block: a line of 60 in a block of 100,
        // centred, starts 20 from the left.
        float penX = left + (blockWidth - widths[l]) * align;
        float lineTop = top - lineHeight * float(l);
        for (uint32_t cp : lines[l]) {
            const FontAtlas::Glyph* g = font.Find(cp);
            if (g == nullptr) continue;
            if (g->visible) {
                GlyphQuad q;
                // Glyph offsets count down from the top of the line while y here points up, so y1
                // gives the lower edge and y0 the upper.
                q.min = Vector2((penX + g->x0) * scale, (lineTop - g->y1) * scale);
                q.max = Vector2((penX + g->x1) * scale, (lineTop - g->y0) * scale);
                q.uvMin = Vector2(g->u0, g->v0);
                q.uvMax = Vector2(g->u1, g->v1);
                quads.push_back(q);
            }
            // Glyphs without a quad still move the pen.
            penX += g->advance;
        }
    }
    Bounds b;
    b.SetMinMax(Vector3(left * scale, (top - blockHeight) * scale, 0.0f), Vector3((left + blockWidth) * scale, top * scale, 0.0f));
    return b;
}

} // namespace engine
