#pragma once
// Rich-text parsing of UI texts (UTF-8). Tags:
//   <sprite=N> / <sprite index=N> / <sprite name="X">   inline sprite of the text's atlas
//   <color=#RRGGBB> / <color=#RRGGBBAA> / <#RRGGBB> ... </color>   (also a few names: red, white...)
//   <b> ... </b>   bold;   <i> ... </i> accepted and ignored
//   <size=40> / <size=150%> ... </size>   absolute size in UI units or relative to the base size
//   <br> and '\n'   line breaks
// Unknown or malformed tags are kept as literal text, so a stray '<' never swallows the line.
// Invalid UTF-8 bytes become U+FFFD.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::ui {

struct RichTextElement {
    enum class Kind { Glyph, Sprite, LineBreak };
    Kind kind = Kind::Glyph;
    char32_t codepoint = 0;   // Glyph
    int spriteIndex = -1;     // Sprite by index (-1: by name)
    std::string spriteName;   // Sprite by name
    bool hasColor = false;    // false: the text's colour
    Color color;
    bool bold = false;
    float sizeAbsolute = -1.0f;  // > 0: this size in UI units
    float sizeScale = 1.0f;      // otherwise base size x this
};

class RichText {
public:
    /// Elements of the text; with richText off every character is literal (newlines still break).
    static std::vector<RichTextElement> Parse(std::string_view text, bool richText = true);
    static void Parse(std::string_view text, bool richText, std::vector<RichTextElement>& out);
    /// The text without tags (sprites dropped, <br> as '\n').
    static std::string StripTags(std::string_view text);
    /// Characters a reader sees (glyphs and sprites, not line breaks), e.g. for typewriter reveals.
    static int VisibleCount(std::string_view text, bool richText = true);
    /// Decodes UTF-8 into code points (invalid bytes as U+FFFD).
    static std::u32string DecodeUtf8(std::string_view text);
    static std::string EncodeUtf8(std::u32string_view text);
};

} // namespace engine::ui
