#pragma once
// The save format's form of a 3D vector: an object with "x", "y" and "z".
#include "engine/json/JsonRecord.h"
#include "engine/math/Vector3.h"

namespace engine {
ENGINE_JSON_RECORD(Vector3, x, y, z)
} // namespace engine
