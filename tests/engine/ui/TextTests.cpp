/*
 * Puts one Text on a fresh canvas and checks its wrapping, preferred size, placed elements and the
 * draw list built from them. Tests with exact width sums or limited drawing use the fallback font,
 * whose metrics are fixed and which has no outlines. The others need real glyphs and skip
 * themselves when the default font has none. Elements and sizes are read again after each change,
 * because they depend on the current text, width and alignment.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/IconAtlas.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

class TextTest : public UiFixture {
protected:
    // Every call makes its own canvas. Without a font argument the component keeps the font it
    // starts with. The size of 40 is fixed here, and the expected widths and heights in the tests
    // are built on it.
    Text& MakeText(Vector2 size, const std::string& s, FontPtr font = nullptr) {
        RectTransform& canvas = MakeCanvas();
        RectTransform& rt = Panel(canvas, "label", {0, 0}, size);
        Text& t = rt.GetGameObject().AddComponent<Text>();
        if (font) t.SetFont(font);
        t.SetFontSize(40);
        t.SetText(s);
        return t;
    }
    static bool HaveFont() { return Font::Default()->HasOutlines(); }
};

} // namespace

TEST_F(TextTest, LayoutWorksWithoutAFontFile) {
    // Approximate metrics: 0.55 em per letter, 0.3 em per space, 1.2 em lines.
    Text& t = MakeText({200, 500}, "abcd abcd abcd", Font::Fallback());
    // The bold font is replaced too, so that no installed font can take part in the measurements.
    t.SetBoldFont(Font::Fallback());
    // Preferred width ignores wrapping: 40 * (6.6 + 0.6) = 288, although the box is only 200 wide.
    EXPECT_NEAR(t.PreferredWidth(), 40 * (12 * 0.55f + 2 * 0.3f), 1e-3f);
    EXPECT_EQ(t.LineCount(), 2);  // 88 + 12 + 88 fits in 200, the third word wraps
    EXPECT_NEAR(t.PreferredHeight(), 2 * 48.0f, 1e-3f);
    // Twelve letters and two spaces, so the space at the wrap still counts.
    EXPECT_EQ(t.VisibleCharacterCount(), 14);
}

TEST_F(TextTest, WordsWrapAtTheWidthAndLongWordsBreak) {
    if (!HaveFont()) GTEST_SKIP() << "DejaVu fonts not installed";
    Text& t = MakeText({300, 500}, "Total CP: 1200 and more words here");
    EXPECT_GT(t.LineCount(), 1);
    for (const Text::Placed& p : t.PlacedElements()) {
        // No element's right edge may pass the rectangle's, with one unit of tolerance.
        EXPECT_LE(p.penX + p.advance, t.Rect().GetRect().xMax() + 1.0f);
    }
    // A single word without spaces offers no place to wrap, so more than one line means that it
    // was broken inside.
    t.SetText("Wwwwwwwwwwwwwwwwwwwwwwwwwwwww");
    EXPECT_GT(t.LineCount(), 1);
    t.SetWordWrap(false);
    EXPECT_EQ(t.LineCount(), 1);
    EXPECT_GT(t.PreferredWidth(), 300.0f);
}

TEST_F(TextTest, InlineSpritesComeFromTheIconAtlasAndColourTagsColourGlyphs) {
    if (!HaveFont()) GTEST_SKIP() << "DejaVu fonts not installed";
    Text& t = MakeText({600, 100}, "<sprite=14> 0 <color=#24FF00>5</color>");
    t.SetColor(Color::White());
    const auto& placed = t.PlacedElements();
    // The five are the sprite, a space, 0, another space and the 5, so index 4 is the glyph in the
    // coloured span.
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_TRUE(placed[0].isSprite);
    EXPECT_EQ(placed[0].texture, IconAtlas::Shared()->Get(14)->Texture());
    EXPECT_NEAR(placed[0].rect.height, 40.0f, 1e-3f);
    // This glyph must keep its tag's colour and not take the component's white. The search through
    // the vertices below checks that the green really reaches the draw list.
    EXPECT_FALSE(placed[4].useTextColor);
    const Draw2DList& list = Ui().BuildDrawList();
    bool sawGreen = false;
    for (const Draw2DVertex& v : list.vertices) sawGreen = sawGreen || v.color == Color32(0x24, 0xFF, 0x00, 255);
    EXPECT_TRUE(sawGreen);
    // Glyph bitmaps live in the font atlas and are drawn with it.
    bool usesAtlas = false;
    for (const Draw2DCommand& c : list.commands) usesAtlas = usesAtlas || c.texture == Font::Default()->Atlas();
    EXPECT_TRUE(usesAtlas);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle) {
    if (!HaveFont()) GTEST_SKIP() << "DejaVu fonts not installed";
    Text& t = MakeText({600, 300}, "Hi");
    Rect r = t.Rect().GetRect();
    t.SetAlignment(TextAnchor::UpperLeft);
    float left = t.PlacedElements().front().penX;
    EXPECT_NEAR(left, r.xMin(), 1e-3f);
    t.SetAlignment(TextAnchor::MiddleCenter);
    const auto& centred = t.PlacedElements();
    // The line's width runs from the first pen position to the end of the last advance, and
    // centring must leave half of the remaining space on the left.
    float width = centred.back().penX + centred.back().advance - centred.front().penX;
    EXPECT_NEAR(centred.front().penX, r.xMin() + (r.width - width) * 0.5f, 1e-3f);
    t.SetAlignment(TextAnchor::LowerRight);
    const auto& right = t.PlacedElements();
    EXPECT_NEAR(right.back().penX + right.back().advance, r.xMax(), 1e-3f);
}

TEST_F(TextTest, BoldIsWiderAndAFitterSizesToTheText) {
    if (!HaveFont()) GTEST_SKIP() << "DejaVu fonts not installed";
    Text& t = MakeText({10, 10}, "Level 12");
    float regular = t.PreferredWidth();
    t.SetText("<b>Level 12</b>");
    EXPECT_GT(t.PreferredWidth(), regular);
    auto& fitter = t.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(FitMode::PreferredSize);
    fitter.SetVerticalFit(FitMode::PreferredSize);
    // The fitter's result is read from the rectangle, so a layout pass has to run first. The box
    // starts at 10x10, and the text fits on one line only once the box has grown.
    Ui().Refresh();
    EXPECT_NEAR(t.Rect().GetRect().width, t.PreferredWidth(), 1e-3f);
    EXPECT_EQ(t.LineCount(), 1);
    // All the text is inside a bold tag, so the height is that of the bold font's line.
    EXPECT_NEAR(t.Rect().GetRect().height, Font::Default(true)->LineHeight(40), 1e-3f);
}

TEST_F(TextTest, MaxVisibleCharactersRevealsByCodePoints) {
    // ş and ğ take two bytes each, so a count by bytes would put the sprite at index 4 instead of
    // 2.
    Text& t = MakeText({600, 100}, "şğ<sprite=1>ab", Font::Fallback());
    EXPECT_EQ(t.VisibleCharacterCount(), 5);
    const auto& placed = t.PlacedElements();
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[2].visibleIndex, 2);
    EXPECT_TRUE(placed[2].isSprite);
    t.SetMaxVisibleCharacters(3);
    // Without outlines only the sprite has a quad to draw; it is the third character.
    EXPECT_EQ(Ui().BuildDrawList().commands.size(), 1u);
    // A limit of 2 shows indexes 0 and 1 and leaves out the sprite at index 2, the one element
    // that had a quad, so no command remains.
    t.SetMaxVisibleCharacters(2);
    EXPECT_TRUE(Ui().BuildDrawList().commands.empty());
}
