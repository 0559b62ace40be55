/*
 * Feeds short marked-up strings to the parser and checks the flat list of glyphs, sprites and line
 * breaks that comes back. Describe turns that list into a string for the tag table, while the
 * colour, bold and size tests read the element fields directly. The remaining tests cover plain
 * mode, UTF-8 conversion and the helpers that strip tags or count characters. No runtime or canvas
 * is needed.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;
using namespace engine::ui;

namespace {

using Kind = RichTextElement::Kind;

// Compact description of parsed elements: glyphs as themselves, sprites as [N] or [name], breaks as |.
std::string Describe(const std::vector<RichTextElement>& elements) {
    std::u32string out;
    for (const auto& e : elements) {
        if (e.kind == Kind::LineBreak) out += U'|';
        else if (e.kind == Kind::Glyph) out += e.codepoint;
        else if (e.spriteIndex >= 0) out += U'[' + RichText::DecodeUtf8(std::to_string(e.spriteIndex)) + U']';
        else out += U'[' + RichText::DecodeUtf8(e.spriteName) + U']';
    }
    return RichText::EncodeUtf8(out);
}

} // namespace

TEST(RichText, ParsesSpriteColourBoldSizeAndBreakTags) {
    struct Row {
        const char* text;
        const char* expect;
    };
    // In the "<<b>x" row the first '<' stays as text, yet the tag right after it is still
    // recognised, which leaves "<x".
    const Row rows[] = {
        {"<sprite=5>120", "[5]120"},
        {"<sprite=14> 0", "[14] 0"},
        {"<sprite index=3>x", "[3]x"},
        {"<sprite name=\"Gem\">", "[Gem]"},
        {"a<br>b\nc", "a|b|c"},
        {"<b>Bold</b> <i>it</i>", "Bold it"},
        {"<color=#24FF00>3</color>", "3"},
        {"<size=150%>Big</size><size=20>s</size>", "Bigs"},
        // Malformed or unknown tags stay literal, so nothing after a stray '<' is lost.
        {"a < b", "a < b"},
        {"<sprite=x>", "<sprite=x>"},
        {"<color=#12>", "<color=#12>"},
        {"<wave>hi</wave>", "<wave>hi</wave>"},
        {"<<b>x", "<x"},
        {"no end <sprite=1", "no end <sprite=1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Describe(RichText::Parse(row.text)), row.expect);
    }
}

TEST(RichText, ColourTagsNestAndSpritesAreNeverTinted) {
    // Closing the inner colour brings back the outer one, so d is red again. The sprite stands
    // inside the red span but must carry no colour, and e comes after both spans.
    auto e = RichText::Parse("a<color=#FF0000>b<color=#0000FF80>c</color>d<sprite=2></color>e");
    ASSERT_EQ(e.size(), 6u);
    EXPECT_FALSE(e[0].hasColor);
    EXPECT_TRUE(e[1].hasColor);
    EXPECT_EQ(e[1].color, Color(1, 0, 0, 1));
    // Compared as bytes because the alpha 0x80 is 128 of 255, which has no exact float value.
    EXPECT_EQ(Color32::FromColor(e[2].color), Color32(0, 0, 255, 128));
    EXPECT_EQ(e[3].color, Color(1, 0, 0, 1));
    EXPECT_EQ(e[4].kind, Kind::Sprite);
    EXPECT_FALSE(e[4].hasColor);
    EXPECT_FALSE(e[5].hasColor);
}

TEST(RichText, BoldAndSizeApplyToTheirSpans) {
    auto e = RichText::Parse("<b>a<size=40>b</size></b><size=50%>c");
    ASSERT_EQ(e.size(), 3u);
    EXPECT_TRUE(e[0].bold);
    EXPECT_TRUE(e[1].bold);
    EXPECT_EQ(e[1].sizeAbsolute, 40.0f);
    EXPECT_FALSE(e[2].bold);
    // An absolute size of -1 means that none is set, so closing the 40 span must restore it. The
    // percentage goes into sizeScale instead, and its tag applies to c although it is never
    // closed.
    EXPECT_EQ(e[2].sizeAbsolute, -1.0f);
    EXPECT_EQ(e[2].sizeScale, 0.5f);
}

TEST(RichText, PlainModeKeepsTagsAsText) {
    // Switching tags off does not switch off line breaks: the newline still becomes a break
    // element.
    EXPECT_EQ(Describe(RichText::Parse("<b>x</b>\ny", false)), "<b>x</b>|y");
}

TEST(RichText, DecodesUtf8AndReplacesInvalidBytes) {
    EXPECT_EQ(RichText::DecodeUtf8("Birinci skill referans edilmemiş"), U"Birinci skill referans edilmemiş");
    EXPECT_EQ(RichText::DecodeUtf8("\xF0\x9F\x92\x8E"), U"\U0001F48E");
    // Each byte that cannot be decoded yields one U+FFFD and decoding goes on with the next byte,
    // so the z survives, and the bad sequences below give as many marks as they have bytes.
    EXPECT_EQ(RichText::DecodeUtf8("a\xFFz"), U"a\uFFFDz");
    EXPECT_EQ(RichText::DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");      // truncated
    EXPECT_EQ(RichText::DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");      // overlong '/'
    EXPECT_EQ(RichText::DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
    EXPECT_EQ(RichText::EncodeUtf8(U"ş\U0001F48E"), "ş\xF0\x9F\x92\x8E");
}

TEST(RichText, StripsTagsAndCountsVisibleCharacters) {
    EXPECT_EQ(RichText::StripTags("<sprite=14> <color=#24FF00>12ş</color><br>x"), " 12ş\nx");
    // The six are the sprite, the space, 1, 2, ş and x. The break is not counted, and ş counts
    // once although it takes two bytes.
    EXPECT_EQ(RichText::VisibleCount("<sprite=14> <color=#24FF00>12ş</color><br>x"), 6);
}
