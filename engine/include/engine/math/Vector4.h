/*
 * A four-float value type whose arithmetic treats w like the other components and returns new
 * vectors; length and equality both build on SqrMagnitude.
 */
#pragma once
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6).
    explicit constexpr operator Vector3() const { return {x, y, z}; }

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The limit applies to the squared distance, so vectors closer than about 0.00001 count as
    // equal; a NaN component makes this false, even against itself.
    bool operator==(Vector4 o) const { return (*this - o).SqrMagnitude() < 9.99999944e-11f; }
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Clamping t first rules out extrapolation: 1.5 gives the same result as 1.
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
};

} // namespace engine
