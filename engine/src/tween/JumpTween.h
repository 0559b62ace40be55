#pragma once
// Hops to an end point: the straight line from start to end with `numJumps` parabolic hops of height
// `power` added on the y axis. The ease shapes the progress along the whole path, hops included.
#include <functional>

#include "engine/math/Vector3.h"
#include "tween/TweenCore.h"

namespace engine {

class JumpTween final : public TweenCore {
public:
    JumpTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float power,
              int numJumps);

protected:
    void Startup() override;
    void Apply(float eased, int loopIndex) override;
    float Distance() const override { return _change.Magnitude(); }

private:
    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    Vector3 _end;
    float _power;
    int _jumps;
    Vector3 _start;
    Vector3 _change;
};

} // namespace engine
