#pragma once
// Readable test messages for the world's value types.
#include <ostream>

#include "engine/math/Vector2Int.h"

namespace engine {
inline void PrintTo(const Vector2Int& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }
} // namespace engine
