/*
 * Provides an integer 3D vector with exact equality and explicit conversion to the float vector.
 * Coming back from floats, the caller picks rounding or flooring, both of which saturate
 * out-of-range values.
 */
#pragma once
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }

    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3Int operator*(int s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3Int&) const = default;
    explicit constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    // The squares are summed in int before the cast, so the sum must fit in an int.
    float Magnitude() const { return std::sqrt(static_cast<float>(x * x + y * y + z * z)); }
    static Vector3Int RoundToInt(Vector3 v) {
        // Halves go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2.
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    static Vector3Int FloorToInt(Vector3 v) {
        // Flooring keeps cells uniform across zero: -0.25 falls in -1 and 0.25 in 0.
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
};

} // namespace engine
