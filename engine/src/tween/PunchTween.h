#pragma once
// A kick that springs back: the value swings about its start by a decaying oscillation and ends
// exactly where it started. Used for punch position and punch scale.
#include <functional>

#include "engine/math/Vector3.h"
#include "tween/TweenCore.h"

namespace engine {

class PunchTween final : public TweenCore {
public:
    PunchTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, int vibrato,
               float elasticity);

protected:
    void Startup() override { _start = _getter(); }
    void Apply(float eased, int loopIndex) override;
    float Distance() const override { return _punch.Magnitude(); }

private:
    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    Vector3 _punch;
    int _vibrato;
    float _elasticity;
    Vector3 _start;
};

} // namespace engine
