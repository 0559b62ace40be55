/*
 * Provides an integer 2D vector with exact equality, ordering and a hash, so it can key both
 * ordered and unordered containers. Conversion to float is explicit, and conversion from float
 * goes through a chosen rounding.
 */
#pragma once
#include <cmath>
#include <cstddef>
#include <functional>

#include "engine/math/Vector2.h"

namespace engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Right() { return {1, 0}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }

    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator*(int s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2Int&) const = default;
    // Orders by x first and then by y, following the order in which the fields are declared.
    constexpr auto operator<=>(const Vector2Int&) const = default;
    explicit constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    float Magnitude() const { return std::sqrt(static_cast<float>(x * x + y * y)); }
    // Computed in int, so the sum of squares must fit: (30000, 30000) gives 1800000000, which
    // does.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).Magnitude(); }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    // Rounds towards negative infinity, so -0.5 gives -1 where a plain cast would give 0. NaN
    // becomes 0 and huge values saturate.
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
};

} // namespace engine

template <>
struct std::hash<engine::Vector2Int> {
    std::size_t operator()(const engine::Vector2Int& v) const noexcept {
        // Packs x into the high 32 bits and y into the low 32, so different pairs give different
        // keys before hashing. The unsigned cast stops a negative y from sign-extending over x:
        // (1, -1) packs to 0x1FFFFFFFF.
        return std::hash<long long>()((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned>(v.y));
    }
};
