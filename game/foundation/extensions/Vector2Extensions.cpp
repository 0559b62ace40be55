/*
 * Rotates 2D vectors with the usual sine and cosine matrix; (1, 0) turned by 90 degrees becomes
 * about (0, 1).
 */
#include "foundation/extensions/Vector2Extensions.h"

#include <cmath>

namespace Kelvo::Extensions {

engine::Vector2 Vector2Extensions::Rotate(engine::Vector2 vector, float angleInDegrees) {
    float r = angleInDegrees * engine::Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

} // namespace Kelvo::Extensions
