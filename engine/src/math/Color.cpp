/*
 * Converts between RGB and HSV and parses hex colour text. Hue is a fraction of a turn, not
 * degrees, and alpha plays no part in the HSV conversions, with HSVToRGB returning 1 for it. The
 * parser reports failure by its return value and writes its result only when the whole text is
 * valid.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <cstring>

namespace engine {

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    float maxC = std::fmax(rgb.r, std::fmax(rgb.g, rgb.b));
    float minC = std::fmin(rgb.r, std::fmin(rgb.g, rgb.b));
    float delta = maxC - minC;
    v = maxC;
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hue;
    // Red sits at 0, green at 2 and blue at 4 sixths of a turn; (1, 0, 0.5) gives -0.5 / 6 =
    // -0.083, which wraps to 0.917.
    if (maxC == rgb.r) hue = (rgb.g - rgb.b) / delta;
    else if (maxC == rgb.g) hue = 2.0f + (rgb.b - rgb.r) / delta;
    else hue = 4.0f + (rgb.r - rgb.g) / delta;
    hue /= 6.0f;
    if (hue < 0.0f) hue += 1.0f;
    h = hue;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    float hh = (h - std::floor(h)) * 6.0f;
    // For a tiny negative h, hh can round up to exactly 6; % 6 sends that back to sector 0.
    int sector = static_cast<int>(std::floor(hh)) % 6;
    float f = hh - std::floor(hh);
    float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
    }
}

bool Color::TryParseHtml(const char* text, Color& out) {
    if (text == nullptr) return false;
    if (*text == '#') ++text;
    size_t len = std::strlen(text);
    if (len != 6 && len != 8) return false;
    // Alpha stays 255 when only six digits are given.
    unsigned values[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < len / 2; ++i) {
        unsigned v = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = text[i * 2 + k];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
            else return false;
        }
        values[i] = v;
    }
    out = {values[0] / 255.0f, values[1] / 255.0f, values[2] / 255.0f, values[3] / 255.0f};
    return true;
}

} // namespace engine
