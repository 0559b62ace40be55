#pragma once
// A UI text with rich tags (see RichText.h), alignment, word wrap and inline sprites from a
// SpriteAtlas (the project's IconAtlas by default). Layout is cached and redone only when the text,
// its settings, its rectangle or the font atlas change. Sizes are in UI units (the em size).
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Text : public Graphic, public ILayoutElement {
public:
    /// One laid-out glyph or sprite, in the RectTransform's local space.
    struct Placed {
        engine::Rect rect;        // the bitmap or sprite quad (empty for glyphs without a bitmap)
        Vector2 uvMin, uvMax;
        Color32 color;            // before the text's colour
        bool isSprite = false;
        bool useTextColor = true; // false: explicit <color> (sprites are never tinted by colour tags)
        TexturePtr texture;
        int line = 0;
        int visibleIndex = 0;     // 0-based order among visible characters
        float penX = 0.0f;        // left of the advance box
        float advance = 0.0f;
    };

    Text() = default;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const FontPtr& GetFont() const;
    void SetFont(FontPtr font);
    const FontPtr& GetBoldFont() const;
    void SetBoldFont(FontPtr font);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);  // > 0
    bool Bold() const { return _bold; }
    void SetBold(bool on);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor anchor);
    bool RichTextEnabled() const { return _richText; }
    void SetRichTextEnabled(bool on);
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool on);
    /// Multiplier of the font's line height.
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    const SpriteAtlasPtr& GetSpriteAtlas() const;
    void SetSpriteAtlas(SpriteAtlasPtr atlas);
    /// Only the first N visible characters are drawn (-1: all). Layout is unaffected.
    int MaxVisibleCharacters() const { return _maxVisible; }
    void SetMaxVisibleCharacters(int count);

    /// Width of the longest line without wrapping, and height wrapped at the current width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    int LineCount() const;
    int VisibleCharacterCount() const;
    const std::vector<Placed>& PlacedElements() const;
    /// Lays the text out now (normally done when it is needed).
    void ForceMeshUpdate();

    void PopulateMesh(UiMesh& mesh) const override;
    float MinSize(Axis) const override { return 0.0f; }
    float PreferredSize(Axis axis) const override { return axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight(); }
    float FlexibleSize(Axis) const override { return -1.0f; }

private:
    struct LayoutResult {
        std::vector<Placed> placed;
        int lines = 0;
        int visible = 0;
        float width = 0.0f;   // widest line
        float height = 0.0f;  // all lines
    };
    void Invalidate();
    void EnsureParsed() const;
    /// Lays out for a width (<0: no wrapping) at a pixel scale (bitmaps); fills `out`.
    void LayOut(float wrapWidth, float pixelScale, bool place, LayoutResult& out) const;
    const LayoutResult& CurrentLayout() const;
    float PixelScale() const;

    std::string _text;
    FontPtr _font;
    FontPtr _boldFont;
    SpriteAtlasPtr _atlas;
    float _fontSize = 36.0f;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    bool _wordWrap = true;
    float _lineSpacing = 1.0f;
    int _maxVisible = -1;

    mutable bool _parsed = false;
    mutable std::vector<RichTextElement> _elements;
    mutable bool _layoutValid = false;
    mutable LayoutResult _layout;
    mutable engine::Rect _layoutRect;
    mutable float _layoutScale = 0.0f;
    mutable uint64_t _layoutGeneration = 0;
    mutable uint64_t _layoutBoldGeneration = 0;
    mutable bool _preferredWidthValid = false;
    mutable float _preferredWidth = 0.0f;
    mutable bool _preferredHeightValid = false;
    mutable float _preferredHeightWidth = 0.0f;  // the wrap width it was measured at
    mutable float _preferredHeight = 0.0f;
};

} // namespace engine::ui
