#include "tween/JumpTween.h"

#include <cmath>

namespace engine {

JumpTween::JumpTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                     float power, int numJumps)
    : _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _power(power), _jumps(numJumps < 1 ? 1 : numJumps) {}

void JumpTween::Startup() {
    _start = _getter();
    _change = relative ? _end : _end - _start;
}

void JumpTween::Apply(float eased, int loopIndex) {
    float p = eased;
    Vector3 point = _start + _change * (p + static_cast<float>(Increments(loopIndex)));
    // Each hop is a parabola over its share of the progress: 0 at both ends, `power` in the middle.
    float hops = p * static_cast<float>(_jumps);
    float u = hops - std::floor(hops);
    point.y += _power * 4.0f * u * (1.0f - u);
    _setter(point);
}

} // namespace engine
