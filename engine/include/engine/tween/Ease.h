#pragma once
// The easing curves a tween can run on. Every curve starts at 0 and ends at exactly 1; Back, Elastic
// and the Flash family leave 0..1 on the way (overshoot, spring, flashes), and the end value is
// always reached. Easing::Evaluate computes them.
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    /// Back and forth between start and end; overshoot is the number of flashes (times the end
    /// value is reached, rounded, at least 1) and period in [-1, 1] makes the dips shallower
    /// towards the end (> 0) or deeper (< 0). The In/Out forms speed the flashes up or slow them down.
    Flash, InFlash, OutFlash, InOutFlash,
};

} // namespace engine
