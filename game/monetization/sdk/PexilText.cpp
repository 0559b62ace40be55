/*
 * Turns a double into log text: fixed words for NaN and the infinities, otherwise the shortest
 * digits that read back as the same value.
 */
#include "monetization/sdk/PexilText.h"

#include <charconv>
#include <cmath>

std::string PexilText::Float(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
