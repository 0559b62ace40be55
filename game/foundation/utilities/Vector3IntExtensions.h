/*
 * Compile-time helpers that replace or shift one component of an integer vector, or drop its
 * height. Each takes the vector by value and returns a new one, so the caller has to use the
 * result.
 */
#pragma once
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"

namespace Zubaris::Utilities {

class Vector3IntExtensions {
public:
    static constexpr engine::Vector3Int ChangeX(engine::Vector3Int v, int value) { return {value, v.y, v.z}; }
    static constexpr engine::Vector3Int ChangeY(engine::Vector3Int v, int value) { return {v.x, value, v.z}; }
    static constexpr engine::Vector3Int ChangeZ(engine::Vector3Int v, int value) { return {v.x, v.y, value}; }
    static constexpr engine::Vector3Int AddX(engine::Vector3Int v, int value) { return {v.x + value, v.y, v.z}; }
    static constexpr engine::Vector3Int AddY(engine::Vector3Int v, int value) { return {v.x, v.y + value, v.z}; }
    static constexpr engine::Vector3Int AddZ(engine::Vector3Int v, int value) { return {v.x, v.y, v.z + value}; }
    // Z lands in the y component: (4, 7, 9) becomes (4, 9).
    static constexpr engine::Vector2Int XZToVector2Int(engine::Vector3Int v) { return {v.x, v.z}; }
};

} // namespace Zubaris::Utilities
