/*
 * Moves a value along straight lines between random offsets from its start. Startup reads the
 * start and fixes the number of segments; Apply finds the segment for the current progress and
 * blends its two end points. Directions form a chain that depends on the seed, so going back
 * replays the chain from its beginning.
 */
#include "tween/ShakeTween.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

ShakeTween::ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 strength,
                       int vibrato, float randomness, bool fadeOut, uint64_t seed)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _strength(strength),
      _vibrato(vibrato < 1 ? 1 : vibrato),
      _randomness(Mathf::Clamp(randomness, 0.0f, 180.0f)),
      _fadeOut(fadeOut),
      _seed(seed),
      _random(seed) {}

void ShakeTween::Startup() {
    _start = _getter();
    // Duration 0.5 with vibrato 10 gives 5 segments. At least 2 are needed, since both end points
    // have no offset.
    _points = static_cast<int>(std::ceil(duration * static_cast<float>(_vibrato)));
    if (_points < 2) _points = 2;
}

Vector3 ShakeTween::RandomUnit() {
    for (int i = 0; i < 16; ++i) {
        Vector3 v(_random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f));
        float sq = v.SqrMagnitude();
        // Dropping points outside the unit sphere avoids favouring the cube's corners; tiny
        // vectors are dropped because dividing by their length is imprecise.
        if (sq > 1e-4f && sq <= 1.0f) return v / std::sqrt(sq);
    }
    return Vector3::Up();
}

Vector3 ShakeTween::Direction(int k) {
    if (k == _cachedIndex) return _cachedDirection;
    if (k == _cachedIndex - 1) return _previousDirection;
    if (_cachedIndex < 0 || k < _cachedIndex) {
        // An index older than the two kept needs the same seed again to give the same directions.
        _random.Seed(_seed);
        _cachedIndex = 1;
        _cachedDirection = RandomUnit();
        _previousDirection = Vector3::Zero();
    }
    while (_cachedIndex < k) {
        // Away from the last direction, within `randomness` degrees of its opposite.
        Quaternion turn = Quaternion::AngleAxis(_random.Range(-_randomness, _randomness), RandomUnit());
        _previousDirection = _cachedDirection;
        _cachedDirection = turn * -_cachedDirection;
        ++_cachedIndex;
    }
    return _cachedDirection;
}

Vector3 ShakeTween::Point(int k) {
    if (k <= 0 || k >= _points) return Vector3::Zero();
    float fade = _fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(_points) : 1.0f;
    return Vector3::Scale(Direction(k), _strength) * fade;
}

void ShakeTween::Apply(float eased, int /*loopIndex*/) {
    float t = Mathf::Clamp01(eased) * static_cast<float>(_points);
    int k = static_cast<int>(std::floor(t));
    // At full progress with 5 segments, t is 5: k becomes 4 and u becomes 1, which lands on the
    // final zero offset.
    if (k >= _points) k = _points - 1;
    float u = t - static_cast<float>(k);
    Vector3 a = Point(k);
    Vector3 b = Point(k + 1);
    _setter(_start + Vector3::LerpUnclamped(a, b, u));
}

} // namespace engine
