/*
 * Lays out plain or rich text as glyphs and sprites and writes them to a UI mesh as textured
 * rectangles. Text is parsed into elements on demand; LayOut turns the elements into items, fills
 * lines and, if asked, places them in the rectangle. CurrentLayout caches the placed result by
 * rectangle and font generation, while the preferred sizes are measured and cached apart from it.
 * Setters drop caches, so the work happens when a size, a count or the mesh is next asked for.
 * PopulateMesh supplies the pixel scale at which glyphs are baked.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/IconAtlas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// One parsed element with its measurements; it points into _elements and holds only while that
// list is not parsed again.
struct Item {
    const RichTextElement* element = nullptr;
    Font* font = nullptr;
    SpritePtr sprite;
    float size = 0.0f;
    float advance = 0.0f;
    float kern = 0.0f;  // applied before this item
    bool space = false;
    bool lineBreak = false;
    bool visible = false;
};

struct Line {
    size_t first = 0;
    size_t last = 0;  // one past
    float width = 0.0f;
    float ascent = 0.0f;
    float height = 0.0f;
};

} // namespace

// Drops the placement and both preferred sizes, then asks for a layout rebuild, since the text may
// now want another size.
void Text::Invalidate() {
    _layoutValid = false;
    _preferredWidthValid = false;
    _preferredHeightValid = false;
    MarkUiChanged();
    if (IsCreated()) LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _parsed = false;
    Invalidate();
}

const FontPtr& Text::GetFont() const { return _font ? _font : Font::Default(false); }

void Text::SetFont(FontPtr font) {
    _font = std::move(font);
    Invalidate();
}

// With only a regular font set, bold text uses that font; the default bold font serves when
// neither is set.
const FontPtr& Text::GetBoldFont() const {
    if (_boldFont) return _boldFont;
    return _font ? _font : Font::Default(true);
}

void Text::SetBoldFont(FontPtr font) {
    _boldFont = std::move(font);
    Invalidate();
}

void Text::SetFontSize(float size) {
    // The negated test refuses NaN along with zero and negative sizes.
    if (!(size > 0.0f) || size == _fontSize) return;
    _fontSize = size;
    Invalidate();
}

void Text::SetBold(bool on) {
    if (on == _bold) return;
    _bold = on;
    Invalidate();
}

void Text::SetAlignment(TextAnchor anchor) {
    _alignment = anchor;
    // Alignment moves lines without resizing them, so the preferred sizes stay valid.
    _layoutValid = false;
    MarkUiChanged();
}

void Text::SetRichTextEnabled(bool on) {
    if (on == _richText) return;
    _richText = on;
    _parsed = false;
    Invalidate();
}

void Text::SetWordWrap(bool on) {
    if (on == _wordWrap) return;
    _wordWrap = on;
    Invalidate();
}

void Text::SetLineSpacing(float spacing) {
    _lineSpacing = spacing;
    Invalidate();
}

const SpriteAtlasPtr& Text::GetSpriteAtlas() const { return _atlas ? _atlas : IconAtlas::Shared(); }

void Text::SetSpriteAtlas(SpriteAtlasPtr atlas) {
    _atlas = std::move(atlas);
    Invalidate();
}

void Text::SetMaxVisibleCharacters(int count) {
    // -1 means no limit and 0 hides everything. The layout is kept, because PopulateMesh does the
    // filtering.
    _maxVisible = count < 0 ? -1 : count;
    MarkUiChanged();
}

void Text::EnsureParsed() const {
    if (_parsed) return;
    RichText::Parse(_text, _richText, _elements);
    _parsed = true;
}

// Works in four passes: measure the items, break lines, measure the lines, and place. With place
// false it stops after the totals and bakes no glyphs, which is enough for preferred sizes. A
// wrapWidth of 0 or less turns wrapping off.
void Text::LayOut(float wrapWidth, float pixelScale, bool place, LayoutResult& out) const {
    EnsureParsed();
    out.placed.clear();
    out.lines = 0;
    out.visible = 0;
    out.width = 0.0f;
    out.height = 0.0f;
    Font* regular = GetFont().get();
    Font* bold = GetBoldFont().get();

    std::vector<Item> items;
    items.reserve(_elements.size());
    const RichTextElement* prevGlyph = nullptr;
    for (const RichTextElement& e : _elements) {
        Item it;
        it.element = &e;
        it.size = e.sizeAbsolute > 0.0f ? e.sizeAbsolute : _fontSize * e.sizeScale;
        it.font = (_bold || e.bold) ? bold : regular;
        switch (e.kind) {
        case RichTextElement::Kind::LineBreak:
            it.lineBreak = true;
            prevGlyph = nullptr;
            break;
        case RichTextElement::Kind::Sprite: {
            const SpriteAtlasPtr& atlas = GetSpriteAtlas();
            it.sprite = e.spriteIndex >= 0 ? atlas->Get(e.spriteIndex) : atlas->Find(e.spriteName);
            // A missing sprite still counts as a character so reveals stay in step, but takes no room.
            it.advance = it.sprite ? it.size * it.sprite->Aspect() * 1.1f : 0.0f;
            it.visible = true;
            prevGlyph = nullptr;
            break;
        }
        case RichTextElement::Kind::Glyph:
            it.space = e.codepoint == U' ' || e.codepoint == U'\t';
            it.advance = it.font->Advance(e.codepoint == U'\t' ? U' ' : e.codepoint, it.size) * (e.codepoint == U'\t' ? 4.0f : 1.0f);
            // Kerning pairs must share a weight; line breaks and sprites clear prevGlyph, so no
            // pair spans them.
            if (prevGlyph != nullptr && prevGlyph->bold == e.bold) it.kern = it.font->Kerning(prevGlyph->codepoint, e.codepoint, it.size);
            it.visible = true;
            prevGlyph = &e;
            break;
        }
        items.push_back(std::move(it));
    }

    // Greedy line filling: break at the last space that fits, or inside a word longer than the line.
    std::vector<Line> lines;
    bool wrap = _wordWrap && wrapWidth > 0.0f;
    size_t lineStart = 0;
    long lastSpace = -1;
    float pen = 0.0f;
    auto endLine = [&](size_t first, size_t last) { lines.push_back({first, last, 0, 0, 0}); };
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.lineBreak) {
            endLine(lineStart, i);
            lineStart = i + 1;
            pen = 0.0f;
            lastSpace = -1;
            continue;
        }
        float adv = it.advance + (i > lineStart ? it.kern : 0.0f);
        // A space never triggers a wrap, so spaces may hang past the edge. The i > lineStart test
        // keeps an item wider than the line from leaving an empty line before it, and the small
        // tolerance absorbs rounding when the width equals the measured text width.
        if (wrap && !it.space && i > lineStart && pen + adv > wrapWidth + 1e-3f) {
            if (lastSpace >= static_cast<long>(lineStart)) {
                // For "ab cd" at 10 per character and a width of 45, d would reach 50: the line
                // becomes items 0 and 1, the space at 2 belongs to neither line, and the next line
                // starts at c.
                endLine(lineStart, static_cast<size_t>(lastSpace));
                lineStart = static_cast<size_t>(lastSpace) + 1;
            } else {
                endLine(lineStart, i);
                lineStart = i;
            }
            lastSpace = -1;
            pen = 0.0f;
            // Items already passed move down to the new line, so their width is summed again; in
            // the example pen restarts at 10 for c.
            for (size_t k = lineStart; k < i; ++k) pen += items[k].advance + (k > lineStart ? items[k].kern : 0.0f);
            adv = it.advance + (i > lineStart ? it.kern : 0.0f);
        }
        if (it.space) lastSpace = static_cast<long>(i);
        pen += adv;
    }
    // Runs even with no items left, so empty text has one line and a final line break opens an
    // empty one.
    endLine(lineStart, items.size());

    for (Line& line : lines) {
        float maxAsc = 0.0f, maxHeight = 0.0f, width = 0.0f, trailing = 0.0f;
        bool any = false;
        for (size_t k = line.first; k < line.last; ++k) {
            const Item& it = items[k];
            if (it.lineBreak) continue;
            any = true;
            maxAsc = std::max(maxAsc, it.font->Ascent(it.size));
            maxHeight = std::max(maxHeight, it.font->LineHeight(it.size));
            width += it.advance + (k > line.first ? it.kern : 0.0f);
            // Grows over a run of spaces and resets at other items, so only spaces at the line's
            // end are taken off the width and alignment ignores them.
            trailing = it.space ? trailing + it.advance : 0.0f;
        }
        if (!any) {
            // An empty line has no item to measure and takes the regular font at the base size.
            maxAsc = regular->Ascent(_fontSize);
            maxHeight = regular->LineHeight(_fontSize);
        }
        line.width = width - trailing;
        line.ascent = maxAsc;
        line.height = maxHeight;
        out.width = std::max(out.width, line.width);
    }
    for (size_t l = 0; l < lines.size(); ++l) {
        // Spacing applies between lines, not after the last: three lines of 20 at 1.5 make 30 + 30
        // + 20 = 80.
        out.height += lines[l].height * (l + 1 < lines.size() ? _lineSpacing : 1.0f);
    }
    out.lines = static_cast<int>(lines.size());
    for (const Item& it : items) out.visible += it.visible ? 1 : 0;
    if (!place) return;

    engine::Rect r = Rect().GetRect();
    float hf = HorizontalFraction(_alignment);
    float vf = VerticalFractionFromTop(_alignment);
    // Top of the text block, with y pointing up: a height of 100, text of 40 and vf 0.5 start 30
    // below the top edge.
    float y = r.yMax() - (r.height - out.height) * vf;
    int visibleIndex = 0;
    // Visible indices follow the text order; lines only re-split it, so count per item first.
    std::vector<int> indexOf(items.size(), -1);
    for (size_t k = 0; k < items.size(); ++k) {
        if (items[k].visible) indexOf[k] = visibleIndex++;
    }
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float baseline = y - line.ascent;
        float x = r.xMin() + (r.width - line.width) * hf;
        for (size_t k = line.first; k < line.last; ++k) {
            const Item& it = items[k];
            if (it.lineBreak) continue;
            if (k > line.first) x += it.kern;
            Placed p;
            p.line = static_cast<int>(l);
            p.visibleIndex = indexOf[k];
            p.penX = x;
            p.advance = it.advance;
            if (it.sprite) {
                p.isSprite = true;
                p.useTextColor = false;
                p.texture = it.sprite->Texture();
                float h = it.size;
                float w = h * it.sprite->Aspect();
                float bottom = baseline + it.font->Descent(it.size) * 0.5f;
                // The advance is 1.1 times the picture's width and the picture is centred in it:
                // size 20 and aspect 1 advance by 22, with 1 unit free on each side.
                p.rect = engine::Rect(x + (it.advance - w) * 0.5f, bottom, w, h);
                p.uvMin = it.sprite->UvMin();
                p.uvMax = it.sprite->UvMax();
                p.color = Color32(255, 255, 255, 255);
            } else if (it.element->kind == RichTextElement::Kind::Glyph && !it.space) {
                int pixels = std::max(1, Mathf::RoundToInt(it.size * pixelScale));
                if (const Font::BakedGlyph* g = it.font->Bake(it.element->codepoint, pixels); g != nullptr && g->hasBitmap) {
                    // Converts bitmap pixels back to layout units: size 16 at scale 2 is baked at
                    // 32, so k2 is 0.5. The divisor is held to 4..200 whatever was requested.
                    float k2 = it.size / static_cast<float>(std::clamp(pixels, 4, 200));
                    p.rect = engine::Rect(x + g->offset.x * k2, baseline + g->offset.y * k2, g->size.x * k2, g->size.y * k2);
                    p.uvMin = g->uvMin;
                    p.uvMax = g->uvMax;
                    p.texture = it.font->Atlas();
                }
                p.useTextColor = !it.element->hasColor;
                p.color = it.element->hasColor ? Color32::FromColor(it.element->color) : Color32(255, 255, 255, 255);
            }
            // Spaces and glyphs without a bitmap are added too, with no texture; they keep their
            // pen position and index, and PopulateMesh skips them.
            out.placed.push_back(std::move(p));
            x += it.advance;
        }
        y -= line.height * _lineSpacing;
    }
}

const Text::LayoutResult& Text::CurrentLayout() const {
    float scale = _layoutScale > 0.0f ? _layoutScale : 1.0f;
    engine::Rect r = Rect().GetRect();
    // Read before LayOut, because baking there can change them.
    uint64_t gen = GetFont()->Generation(), boldGen = GetBoldFont()->Generation();
    if (_layoutValid && r == _layoutRect && gen == _layoutGeneration && boldGen == _layoutBoldGeneration) return _layout;
    for (int attempt = 0; attempt < 2; ++attempt) {
        LayOut(_wordWrap ? r.width : -1.0f, scale, true, _layout);
        // Baking may have filled and restarted an atlas: lay out again so every glyph uses the new one.
        if (GetFont()->Generation() == gen && GetBoldFont()->Generation() == boldGen) break;
        gen = GetFont()->Generation();
        boldGen = GetBoldFont()->Generation();
    }
    _layoutRect = r;
    _layoutGeneration = gen;
    _layoutBoldGeneration = boldGen;
    _layoutScale = scale;
    _layoutValid = true;
    return _layout;
}

float Text::PixelScale() const { return _layoutScale > 0.0f ? _layoutScale : 1.0f; }

float Text::PreferredWidth() const {
    if (!_preferredWidthValid) {
        LayoutResult metrics;
        LayOut(-1.0f, 1.0f, false, metrics);
        _preferredWidth = metrics.width;
        _preferredWidthValid = true;
    }
    return _preferredWidth;
}

float Text::PreferredHeight() const {
    // The height depends on the wrap width, so that width is part of the cache key; -1 stands for
    // no wrapping.
    float width = _wordWrap ? Rect().GetRect().width : -1.0f;
    if (!_preferredHeightValid || width != _preferredHeightWidth) {
        LayoutResult metrics;
        LayOut(width, 1.0f, false, metrics);
        _preferredHeight = metrics.height;
        _preferredHeightWidth = width;
        _preferredHeightValid = true;
    }
    return _preferredHeight;
}

int Text::LineCount() const { return CurrentLayout().lines; }
int Text::VisibleCharacterCount() const { return CurrentLayout().visible; }
// The reference points into the cached layout, whose contents the next LayOut replaces.
const std::vector<Text::Placed>& Text::PlacedElements() const { return CurrentLayout().placed; }

void Text::ForceMeshUpdate() {
    _layoutValid = false;
    (void)CurrentLayout();
}

void Text::PopulateMesh(UiMesh& mesh) const {
    // Glyphs are baked for a given pixel size, so another mesh scale needs a new layout.
    if (mesh.PixelScale() != _layoutScale) {
        _layoutScale = mesh.PixelScale();
        _layoutValid = false;
    }
    const LayoutResult& layout = CurrentLayout();
    Color base = DrawColor();
    Color32 textColor = Color32::FromColor(base);
    Color32 spriteColor = Color32::FromColor(Color(Tint().r, Tint().g, Tint().b, base.a));
    for (const Placed& p : layout.placed) {
        // Hiding by index leaves the rest in place, so text does not shift as it is revealed.
        if (_maxVisible >= 0 && p.visibleIndex >= _maxVisible) continue;
        if (!p.texture || p.rect.width <= 0.0f || p.rect.height <= 0.0f) continue;
        Color32 c = textColor;
        if (p.isSprite) {
            c = spriteColor;
        } else if (!p.useTextColor) {
            // A colour from the markup replaces the text colour but still follows the tint and the
            // text's alpha, so fading the text fades it too.
            Color explicitColor = p.color.ToColor() * Tint();
            explicitColor.a *= GetColor().a;
            c = Color32::FromColor(explicitColor);
        }
        mesh.SetTexture(p.texture);
        mesh.AddRect(p.rect.Min(), p.rect.Max(), p.uvMin, p.uvMax, c);
    }
}

} // namespace engine::ui
