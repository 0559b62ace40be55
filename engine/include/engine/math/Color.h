/*
 * Holds colours in two forms, float components for arithmetic and blending and 8-bit components
 * for compact storage, with conversions between them. Float arithmetic is not clamped, so sums and
 * products may leave 0..1; the range is enforced when Color32::FromColor narrows the value to
 * bytes. Equality differs too: the float form compares with a tolerance, the byte form exactly.
 */
#pragma once
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

/// Linear RGBA colour, components 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default Color equals Black and not Clear.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the colour channels, so dimming a colour this way also makes it more
    // transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Each component may differ by just under 1e-4. Such equality is not transitive, so do not
    // build a hash or a sorted key on it.
    bool operator==(Color o) const {
        return Mathf::Abs(r - o.r) < 1e-4f && Mathf::Abs(g - o.g) < 1e-4f && Mathf::Abs(b - o.b) < 1e-4f &&
               Mathf::Abs(a - o.a) < 1e-4f;
    }
    explicit constexpr operator Vector4() const { return {r, g, b, a}; }

    static Color Lerp(Color x, Color y, float t) {
        // Clamping first keeps the result between x and y; t of 1.5 gives y.
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    /// Hue, saturation and value, each 0..1.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v);
    /// Parses "#RRGGBB" or "#RRGGBBAA" (the '#' optional). Returns false on bad text.
    static bool TryParseHtml(const char* text, Color& out);
};

/// 8-bit RGBA colour.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    static Color32 FromColor(Color c) {
        // Clamping before scaling keeps the byte cast in range. Rounding is half to even, so 0.5
        // becomes 127.5 and then 128; NaN passes the clamp but RoundToInt turns it into 0.
        auto to8 = [](float f) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(f) * 255.0f)); };
        return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
    }
    // Dividing by 255 maps 255 to exactly 1, and FromColor rounds the result back to the same
    // byte.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

} // namespace engine
