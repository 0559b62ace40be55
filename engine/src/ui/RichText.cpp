/*
 * Turns UTF-8 text with optional tags into a flat list of glyphs, line breaks and sprites. Parse
 * walks the text once: ApplyTag updates the style held in State, and MakeElement copies the
 * current style into each new element. Anything in angle brackets that is not a valid known tag
 * stays as ordinary characters. StripTags and VisibleCount run the same parser, so they agree with
 * it on what is a tag.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::ui {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i; invalid sequences give U+FFFD and skip one byte.
char32_t DecodeOne(std::string_view text, size_t& i) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the comparisons below
    // without this conversion.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    // The high bits of the first byte give the length and its low bits start the value. For E2 82
    // AC the length is 3 and the value goes from 0x2 to 0x82 to 0x20AC, the euro sign.
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; }
    else { ++i; return kReplacement; }
    // Tested before the next bytes are read, so a sequence cut off at the end does not read past
    // the text.
    if (i + static_cast<size_t>(len) > text.size()) { ++i; return kReplacement; }
    for (int k = 1; k < len; ++k) {
        unsigned char b = byte(i + static_cast<size_t>(k));
        // Only the first byte is skipped, so a valid character right after a broken sequence is
        // still decoded.
        if ((b & 0xC0) != 0x80) { ++i; return kReplacement; }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0, which is below kMin[2], and each of its two bytes becomes
    // a replacement character.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return kReplacement; }
    i += static_cast<size_t>(len);
    return cp;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters, because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Strips spaces and both kinds of quotes in any mixture, so attribute values work with or without
// quotes.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
    return s;
}

bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number has to use up the whole string, so "12px" fails, although out already holds 12 by
    // then.
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Takes a hash with six or eight digits, or one of the listed names in any letter case. The length
// test refuses short forms such as #FFF, and an unknown name leaves out unchanged.
bool ParseColor(std::string_view value, Color& out) {
    value = Trim(value);
    if (!value.empty() && value.front() == '#') {
        if (value.size() != 7 && value.size() != 9) return false;
        std::string s(value);
        return Color::TryParseHtml(s.c_str(), out);
    }
    std::string name = Lower(value);
    static const std::pair<const char*, Color> kNames[] = {
        {"white", Color::White()}, {"black", Color::Black()}, {"red", Color::Red()}, {"green", Color::Green()},
        {"blue", Color::Blue()}, {"yellow", Color::Yellow()}, {"orange", Color(1.0f, 0.5f, 0.0f)},
        {"purple", Color(0.63f, 0.13f, 0.94f)}, {"grey", Color::Gray()}, {"gray", Color::Gray()}};
    for (const auto& [n, c] : kNames) {
        if (name == n) {
            out = c;
            return true;
        }
    }
    return false;
}

// Style in force at the current point of the text. Colours and sizes are stacks, so a closing tag
// brings back the previous value; bold is a depth, so nested bold tags need as many closing ones.
struct State {
    std::vector<Color> colors;
    int bold = 0;
    std::vector<std::pair<float, float>> sizes;  // (absolute, scale)
};

RichTextElement MakeElement(const State& st) {
    RichTextElement e;
    if (!st.colors.empty()) {
        e.hasColor = true;
        e.color = st.colors.back();
    }
    e.bold = st.bold > 0;
    // Only the top entry counts, so sizes do not multiply: 50% inside 50% is still a scale of 0.5.
    // An empty stack leaves the element's defaults.
    if (!st.sizes.empty()) {
        e.sizeAbsolute = st.sizes.back().first;
        e.sizeScale = st.sizes.back().second;
    }
    return e;
}

// Applies the tag `body` (between '<' and '>'); false when it is not a tag we know.
bool ApplyTag(std::string_view body, State& st, std::vector<RichTextElement>& out) {
    // Each path that returns false does so before changing st or out, which lets Parse treat the
    // tag as plain text.
    std::string_view name = body, value;
    size_t eq = body.find('=');
    size_t space = body.find(' ');
    // An equals sign before the first space ends the tag name, as in size=20. In sprite index=3
    // the space comes first, so the name is sprite and the value is index=3.
    if (eq != std::string_view::npos && (space == std::string_view::npos || eq < space)) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
    } else if (space != std::string_view::npos) {
        name = body.substr(0, space);
        value = body.substr(space + 1);
    }
    std::string n = Lower(Trim(name));
    if (n == "b") { ++st.bold; return true; }
    // A closing tag with nothing open is accepted and ignored, so the depth cannot go below zero.
    if (n == "/b") { if (st.bold > 0) --st.bold; return true; }
    // Recognised so that they do not show up as text, but they change nothing in the style.
    if (n == "i" || n == "/i") return true;
    if (n == "br" || n == "br/") {
        RichTextElement e = MakeElement(st);
        e.kind = RichTextElement::Kind::LineBreak;
        out.push_back(e);
        return true;
    }
    if (n == "/color" || n == "/#") {
        if (!st.colors.empty()) st.colors.pop_back();
        return true;
    }
    if (!n.empty() && n[0] == '#') {  // <#RRGGBB>
        Color c;
        if (!ParseColor(Trim(body), c)) return false;
        st.colors.push_back(c);
        return true;
    }
    if (n == "color") {
        Color c;
        if (!ParseColor(value, c)) return false;
        st.colors.push_back(c);
        return true;
    }
    if (n == "/size") {
        if (!st.sizes.empty()) st.sizes.pop_back();
        return true;
    }
    if (n == "size") {
        std::string_view v = Trim(value);
        float f = 0;
        // A size of 150% is stored as (-1, 1.5) and a size of 30 as (30, 1). Zero and negative
        // sizes make the tag invalid.
        if (!v.empty() && v.back() == '%') {
            if (!ParseFloat(v.substr(0, v.size() - 1), f) || f <= 0) return false;
            st.sizes.emplace_back(-1.0f, f / 100.0f);
        } else {
            if (!ParseFloat(v, f) || f <= 0) return false;
            st.sizes.emplace_back(f, 1.0f);
        }
        return true;
    }
    if (n == "sprite") {
        RichTextElement e = MakeElement(st);
        e.kind = RichTextElement::Kind::Sprite;
        // Sprites do not take the colour of the text around them, but they keep its bold and size
        // values.
        e.hasColor = false;
        std::string_view v = Trim(value);
        int index = 0;
        // The same test that split the name tells the short form from the one with an attribute.
        if (eq != std::string_view::npos && (space == std::string_view::npos || eq < space)) {
            if (!ParseInt(v, index) || index < 0) return false;  // <sprite=N>
            e.spriteIndex = index;
        } else {
            // <sprite index=N> or <sprite name="X">
            size_t e2 = v.find('=');
            if (e2 == std::string_view::npos) return false;
            std::string attr = Lower(Trim(v.substr(0, e2)));
            // Everything after the first equals sign is the value, so a second attribute behind
            // index makes the number invalid.
            std::string_view attrValue = Trim(v.substr(e2 + 1));
            if (attr == "index") {
                if (!ParseInt(attrValue, index) || index < 0) return false;
                e.spriteIndex = index;
            } else if (attr == "name" && !attrValue.empty()) {
                e.spriteName = std::string(attrValue);
            } else {
                return false;
            }
        }
        out.push_back(std::move(e));
        return true;
    }
    return false;
}

} // namespace

void RichText::Parse(std::string_view text, bool richText, std::vector<RichTextElement>& out) {
    out.clear();
    State st;
    size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (richText && ch == '<') {
            size_t close = text.find('>', i + 1);
            size_t nextOpen = text.find('<', i + 1);
            // A tag must close before another '<' begins. In "2 < 3" followed by a bold tag, the
            // first '<' meets the next one first and stays text, while the bold tag is still
            // applied.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
                // When the tag is refused, control falls through: only the '<' becomes a glyph,
                // and scanning goes on with the next character.
                if (ApplyTag(text.substr(i + 1, close - i - 1), st, out)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        if (ch == '\n') {
            RichTextElement e = MakeElement(st);
            e.kind = RichTextElement::Kind::LineBreak;
            out.push_back(e);
            ++i;
            continue;
        }
        // Dropped, so a CR LF pair gives one line break.
        if (ch == '\r') {
            ++i;
            continue;
        }
        RichTextElement e = MakeElement(st);
        // DecodeOne moves i forward by at least one byte, even on invalid input, so the loop ends.
        e.codepoint = DecodeOne(text, i);
        out.push_back(std::move(e));
    }
}

std::vector<RichTextElement> RichText::Parse(std::string_view text, bool richText) {
    std::vector<RichTextElement> out;
    Parse(text, richText, out);
    return out;
}

// Line break tags come back as newlines and sprites leave no trace. Invalid bytes come back as
// replacement characters.
std::string RichText::StripTags(std::string_view text) {
    std::u32string plain;
    for (const RichTextElement& e : Parse(text, true)) {
        if (e.kind == RichTextElement::Kind::Glyph) plain.push_back(e.codepoint);
        else if (e.kind == RichTextElement::Kind::LineBreak) plain.push_back(U'\n');
    }
    return EncodeUtf8(plain);
}

// Counts glyphs and sprites. Spaces are glyphs, so they count as well.
int RichText::VisibleCount(std::string_view text, bool richText) {
    int n = 0;
    for (const RichTextElement& e : Parse(text, richText)) {
        if (e.kind != RichTextElement::Kind::LineBreak) ++n;
    }
    return n;
}

// Tags, newlines and carriage returns are kept as plain code points here, unlike in Parse.
std::u32string RichText::DecodeUtf8(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) out.push_back(DecodeOne(text, i));
    return out;
}

std::string RichText::EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        // These values have no valid UTF-8 form, so they are replaced, in line with what DecodeOne
        // refuses.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // The top bits go into the first byte and six bits into each following one: U+00E9
            // becomes C3 A9.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace engine::ui
