#pragma once
// Tweens of a value reached through a getter and a setter: float, int, Vector2, Vector3, Color and
// Quaternion. The transform shortcuts for moves and scales are value tweens over the transform.
#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tween/TweenCore.h"

namespace engine {

template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(endValue) {}

protected:
    void Startup() override {
        _start = _getter ? _getter() : T{};
        if constexpr (std::is_same_v<T, Quaternion>) {
            Quaternion end = relative ? _end * _start : _end;
            // Turning as an angle about one axis lets eases overshoot and loops add whole turns.
            (end * Quaternion::Inverse(_start)).ToAngleAxis(_angle, _axis);
        } else {
            _change = relative ? _end : Difference(_end, _start);
        }
    }

    void Apply(float eased, int loopIndex) override {
        if (!_setter) return;
        const float p = eased + static_cast<float>(Increments(loopIndex));
        if constexpr (std::is_same_v<T, Quaternion>) {
            _setter(Quaternion::AngleAxis(_angle * p, _axis) * _start);
        } else if constexpr (std::is_same_v<T, int>) {
            _setter(Mathf::RoundToInt(static_cast<float>(_start) + _change * p));
        } else {
            _setter(_start + _change * p);
        }
    }

    float Distance() const override {
        if constexpr (std::is_same_v<T, Quaternion>) return std::fabs(_angle);
        else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) return std::fabs(static_cast<float>(_change));
        else if constexpr (std::is_same_v<T, Color>)
            return std::sqrt(_change.r * _change.r + _change.g * _change.g + _change.b * _change.b + _change.a * _change.a);
        else return _change.Magnitude();
    }

private:
    // Ints change by a float so that eases can overshoot between whole numbers.
    using Change = std::conditional_t<std::is_same_v<T, int>, float, T>;
    static Change Difference(T a, T b) {
        if constexpr (std::is_same_v<T, int>) return static_cast<float>(a) - static_cast<float>(b);
        else return a - b;
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end{};
    T _start{};
    Change _change{};
    float _angle = 0.0f;  // quaternions
    Vector3 _axis = Vector3::Up();
};

} // namespace engine
