#include "tween/PunchTween.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

PunchTween::PunchTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                       int vibrato, float elasticity)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _punch(punch),
      _vibrato(vibrato < 1 ? 1 : vibrato),
      _elasticity(Mathf::Clamp01(elasticity)) {}

void PunchTween::Apply(float eased, int /*loopIndex*/) {
    float t = Mathf::Clamp01(eased);
    // `vibrato` full swings; the amplitude dies out linearly so the end is the start.
    float wave = std::sin(2.0f * Mathf::PI * static_cast<float>(_vibrato) * t);
    if (wave < 0.0f) wave *= _elasticity;
    _setter(_start + _punch * (wave * (1.0f - t)));
}

} // namespace engine
