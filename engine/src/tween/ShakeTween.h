#pragma once
// A shake: the value jumps between random points about its start (straight lines between them),
// `vibrato` points per second, and ends where it started. The points come from a generator seeded from
// the shared one when the shake is made, so a seeded game shakes the same way every time.
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "tween/TweenCore.h"

namespace engine {

class ShakeTween final : public TweenCore {
public:
    ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 strength, int vibrato,
               float randomness, bool fadeOut, uint64_t seed);

protected:
    void Startup() override;
    void Apply(float eased, int loopIndex) override;
    float Distance() const override { return _strength.Magnitude(); }

private:
    /// Offset of shake point k (0 and the last are the start itself).
    Vector3 Point(int k);
    Vector3 RandomUnit();

    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    Vector3 _strength;
    int _vibrato;
    float _randomness;
    bool _fadeOut;
    uint64_t _seed;
    Vector3 _start;
    int _points = 1;  // segments over one loop

    // Points are made one after another (each turns away from the last); the walk keeps the last two
    // so a forward-running shake makes each point once.
    Vector3 Direction(int k);
    RandomGenerator _random;
    int _cachedIndex = -1;
    Vector3 _cachedDirection;
    Vector3 _previousDirection;
};

} // namespace engine
