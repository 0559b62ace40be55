#pragma once
// The game's one shared random generator (xoshiro128**), seedable for tests and replays, with its
// state saved and restored. Float ranges include both ends; integer ranges exclude the top; equal
// ends give that value; reversed ends are swapped for floats and give min for integers.
#include <array>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct RandomState {
    std::array<uint32_t, 4> s{};
    bool operator==(const RandomState&) const = default;
};

/// A generator object; Random below is the shared one.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0x5EED) { Seed(seed); }
    void Seed(uint64_t seed);
    RandomState State() const { return _state; }
    void SetState(const RandomState& state);

    uint32_t NextUInt();
    /// 0..1, both ends included.
    float Value() { return ToUnit(NextUInt()); }
    /// Maps raw bits onto 0..1: 0 gives 0 and all ones give exactly 1.
    static float ToUnit(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }
    float Range(float min, float max);
    int Range(int minInclusive, int maxExclusive);

private:
    RandomState _state;
};

class Random {
public:
    static void InitState(uint64_t seed) { Shared().Seed(seed); }
    static RandomState State() { return Shared().State(); }
    static void SetState(const RandomState& state) { Shared().SetState(state); }

    static float Value() { return Shared().Value(); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static int Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();
    static Quaternion RotationUniform();

    static RandomGenerator& Shared();
};

} // namespace engine
