#pragma once
// Interpolation between two values driven by its holder's Step calls, with an optional restart or
// back-and-forth loop. `t` may run past the ends; only the value computed from it is clamped.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Zubaris::Utilities {

struct LerperBase {
    enum class LoopType : int { NoLoop = 0, Restart = 1, Yoyo = 2 };
};

template <class T>
class Lerper : public LerperBase {
public:
    T start{};
    T final{};
    float t = 0.0f;      ///< 0 = start, 1 = final; not kept inside [0, 1]
    float speed = 0.0f;  ///< change of t per second of Step time
    LoopType loopType = LoopType::NoLoop;
    /// Raised at an end, as the loop type says (every step at or past 1 for NoLoop).
    engine::Event<> OnCompleted;

    Lerper() = default;
    Lerper(T start_, T final_) { Set(start_, final_, 0.0f); }
    Lerper(T start_, T final_, float initialT) { Set(start_, final_, initialT); }
    // Copies carry the settings, not the listeners.
    Lerper(const Lerper& o) : start(o.start), final(o.final), t(o.t), speed(o.speed), loopType(o.loopType), _direction(o._direction) {}
    Lerper& operator=(const Lerper& o) {
        start = o.start;
        final = o.final;
        t = o.t;
        speed = o.speed;
        loopType = o.loopType;
        _direction = o._direction;
        return *this;
    }
    virtual ~Lerper() = default;

    /// New ends and position, direction forwards; speed and loop type are kept.
    void Set(T start_, T final_, float initialT) {
        start = start_;
        final = final_;
        t = initialT;
        _direction = 1;
    }

    /// One step: the end rules of the loop type first (so a reversal or restart happens on the step
    /// after t crossed an end), then t moves by speed * deltaTime in the current direction.
    T Step(float deltaTime) {
        if (_direction == 0) _direction = 1;
        switch (loopType) {
            case LoopType::Yoyo:
                if (_direction > 0 && t >= 1.0f) {
                    _direction = -1;
                    OnCompleted.Raise();
                } else if (_direction < 0 && t <= 0.0f) {
                    _direction = 1;
                    OnCompleted.Raise();
                }
                break;
            case LoopType::Restart:
                if (t >= 1.0f) {
                    t = 0.0f;
                    OnCompleted.Raise();
                }
                break;
            case LoopType::NoLoop:
            default:
                if (t >= 1.0f) OnCompleted.Raise();
                break;
        }
        t += speed * deltaTime * static_cast<float>(_direction);
        return Lerp(start, final, t);
    }

    int8_t Direction() const { return _direction; }

    virtual T Lerp(T start_, T final_, float t_) const = 0;

private:
    int8_t _direction = 1;
};

class LerperFloat : public Lerper<float> {
public:
    using Lerper<float>::Lerper;
    float Lerp(float a, float b, float tt) const override { return a + (b - a) * engine::Mathf::Clamp01(tt); }
};

class LerperVector3 : public Lerper<engine::Vector3> {
public:
    using Lerper<engine::Vector3>::Lerper;
    engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float tt) const override {
        return engine::Vector3::Lerp(a, b, tt);
    }
};

} // namespace Zubaris::Utilities
