#pragma once
// Evaluates the ease curves of Ease.h. Pure functions; used by tweens and usable by game code that
// animates something by hand.
#include <limits>

#include "engine/tween/Ease.h"

namespace engine {

class Easing {
public:
    /// Marks "use the ease's own default" for the two parameters below.
    static constexpr float DefaultParameter = std::numeric_limits<float>::quiet_NaN();
    /// Back overshoot when none is given.
    static constexpr float DefaultBackOvershoot = 1.70158f;
    /// Elastic amplitude (>= 1) and period (> 0, in units of the tween's length) when none is given.
    static constexpr float DefaultElasticAmplitude = 1.0f;
    static constexpr float DefaultElasticPeriod = 0.3f;
    /// Flash count when none is given: one pass, so a flash ease without a count never reverses.
    static constexpr float DefaultFlashCount = 1.0f;

    /// The eased value at t (0..1; values outside are clamped, so 0 -> 0 and 1 -> 1 for every ease).
    /// `overshootOrAmplitude`: Back overshoot, Elastic amplitude, Flash count. `period`: Elastic
    /// period, Flash decay in [-1, 1]. NaN (DefaultParameter) takes the ease's default.
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = DefaultParameter,
                          float period = DefaultParameter);
};

} // namespace engine
