/*
 * Produces repeatable pseudo-random numbers from four 32-bit state words and shapes them into
 * ranges, points and rotations. Seed or SetState fills the words and NextUInt steps them. Equal
 * states give equal sequences, so adding, removing or reordering draws changes every later result.
 */
#include "engine/random/Random.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

// Moves x on by a fixed step and returns a scrambled copy, so successive calls differ even from
// seed 0.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 31, since a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

} // namespace

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    _state.s = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                static_cast<uint32_t>(b >> 32)};
    if ((_state.s[0] | _state.s[1] | _state.s[2] | _state.s[3]) == 0) _state.s[0] = 1;
}

void RandomGenerator::SetState(const RandomState& state) {
    _state = state;
    // An all-zero state would only ever produce zeros.
    if ((_state.s[0] | _state.s[1] | _state.s[2] | _state.s[3]) == 0) _state.s[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    auto& s = _state.s;
    // The xoshiro128** step: the result and t both need s[1] before it changes below.
    uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float RandomGenerator::Range(float min, float max) {
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    float v = min + (max - min) * Value();
    return v > max ? max : v;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    // Nothing is drawn for an empty range, so the sequence stays where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the span can exceed int. For 10 to 20 the span is 10, and a draw of
    // 2^31 picks 5, giving 15.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the pick unbiased enough for game use and never overflows.
    uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(pick));
}

RandomGenerator& Random::Shared() {
    static RandomGenerator generator;
    return generator;
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Redrawing keeps the points even; pulling outside points inward would crowd some
        // directions.
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        float m = p.Magnitude();
        // Very short vectors are redrawn because dividing by their length is imprecise or
        // impossible.
        if (m > 1e-4f) return p / m;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Quaternion Random::RotationUniform() {
    float u1 = Value(), u2 = Value() * 2.0f * Mathf::PI, u3 = Value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

} // namespace engine
