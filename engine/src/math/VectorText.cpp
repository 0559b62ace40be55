/*
 * Formats a vector with two decimals per component, so (1, 2.5, -3) becomes "(1.00, 2.50, -3.00)".
 */
#include "engine/math/VectorText.h"

#include <cstdio>

namespace engine {

std::string VectorText(Vector3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

} // namespace engine
