/*
 * Replaces each "{0}" or "{0:spec}" in a pattern with the same number and copies the rest
 * unchanged. For example, "{0:F1}/s" with 2.5 gives "2.5/s".
 */
#include "foundation/NumberFormat.h"

#include <cmath>
#include <cstdio>

#include "foundation/utilities/NumberText.h"

namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Grouped(double value) {
    if (!std::isfinite(value)) return Fixed(value, 0);
    // Digits are grouped without the sign, so a minus can't shift the commas.
    std::string digits = Fixed(std::fabs(value), 0);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with
        // 6 left and one with 3 left, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    // A value such as -0.4 rounds to "0" and gets no minus.
    return (value < 0 && digits != "0" ? "-" : "") + out;
}

std::string One(const std::string& spec, double value) {
    // F and P take one digit from 0 to 6; P2 turns 0.256 into "25.60%". Any other spec except N0,
    // the empty one included, falls through to the plain float text.
    if (spec.size() == 2 && (spec[0] == 'F' || spec[0] == 'P') && spec[1] >= '0' && spec[1] <= '6') {
        int decimals = spec[1] - '0';
        return spec[0] == 'F' ? Fixed(value, decimals) : Fixed(value * 100.0, decimals) + "%";
    }
    if (spec == "N0") return Grouped(value);
    return Zubaris::Utilities::NumberText::Float(static_cast<float>(value));
}

} // namespace

std::string NumberFormat::Format(const std::string& pattern, double value) {
    std::string out;
    size_t at = 0;
    while (at < pattern.size()) {
        size_t open = pattern.find("{0", at);
        if (open == std::string::npos) break;
        size_t close = pattern.find('}', open);
        if (close == std::string::npos) break;
        std::string inside = pattern.substr(open + 2, close - open - 2);  // "" or ":F2"
        // Text such as "{01}" only looks like a placeholder and is copied as it stands.
        if (!inside.empty() && inside[0] != ':') {
            out += pattern.substr(at, close + 1 - at);
            at = close + 1;
            continue;
        }
        out += pattern.substr(at, open - at);
        out += One(inside.empty() ? "" : inside.substr(1), value);
        at = close + 1;
    }
    return out + pattern.substr(at);
}
