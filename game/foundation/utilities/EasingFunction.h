/*
 * Offers each easing curve as a static function that can be called directly or fetched as a
 * pointer through an Ease value, for instance one kept in data. Nothing is stored between calls:
 * the caller tracks progress, divides elapsed time by the duration and passes the result as value.
 * Each curve has a partner ending in D that gives its slope, and the two lookups accept the same
 * Ease, so a pair can be fetched together.
 */
#pragma once
// The standard easing curves and their slopes. Every curve maps value 0..1 to start..end; the
// exponential ones come within 2^-10 of the ends, and the back, elastic and spring curves overshoot
// between them.
namespace Zubaris::Utilities {

class EasingFunction {
public:
    // The numbers index both lookup tables in the source file, so a new curve needs an entry in
    // each table at the same position. Inserting one in the middle renumbers all that follow,
    // which changes the meaning of any number already saved.
    enum class Ease : int {
        EaseInQuad = 0, EaseOutQuad, EaseInOutQuad,
        EaseInCubic, EaseOutCubic, EaseInOutCubic,
        EaseInQuart, EaseOutQuart, EaseInOutQuart,
        EaseInQuint, EaseOutQuint, EaseInOutQuint,
        EaseInSine, EaseOutSine, EaseInOutSine,
        EaseInExpo, EaseOutExpo, EaseInOutExpo,
        EaseInCirc, EaseOutCirc, EaseInOutCirc,
        Linear, Spring,
        EaseInBounce, EaseOutBounce, EaseInOutBounce,
        EaseInBack, EaseOutBack, EaseInOutBack,
        EaseInElastic, EaseOutElastic, EaseInOutElastic,
    };
    // One more than the last enumerator, EaseInOutElastic = 31; it sizes both tables and bounds
    // the lookups, so it must grow with the enum.
    static constexpr int EaseCount = 32;

    using Function = float (*)(float start, float end, float value);

    /// The curve of `ease`; null for a value outside 0..31.
    static Function GetEasingFunction(Ease ease);
    /// The slope (with respect to value) of the same curve; null for an unknown value.
    static Function GetEasingFunctionDerivative(Ease ease);

    // The in form starts slowly, the out form is its mirror image, and the in-out form passes the
    // midpoint at 0.5. From 0 to 10 at 0.5 the three give 2.5, 7.5 and 5.
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuart(float start, float end, float value);
    static float EaseOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float start, float end, float value);
    // A higher power holds back longer: from 0 to 10 at 0.5 this gives 0.3125, against 2.5 for the
    // square.
    static float EaseInQuint(float start, float end, float value);
    static float EaseOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    static float EaseInExpo(float start, float end, float value);
    static float EaseOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float start, float end, float value);
    // Needs value within 0..1, as the root has no real result beyond it.
    static float EaseInCirc(float start, float end, float value);
    static float EaseOutCirc(float start, float end, float value);
    static float EaseInOutCirc(float start, float end, float value);
    static float Linear(float start, float end, float value);
    // Clamps value itself, so progress past 1 simply stays at end.
    static float Spring(float start, float end, float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float start, float end, float value);
    // Returns start and end exactly at 0 and 1 by testing for those values.
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);

    // Slopes are per unit of value, not per second: divide by the duration to get a speed. Linear
    // from 0 to 10 has slope 10, which over 2 seconds is 5 per second.
    static float EaseInQuadD(float start, float end, float value);
    static float EaseOutQuadD(float start, float end, float value);
    static float EaseInOutQuadD(float start, float end, float value);
    static float EaseInCubicD(float start, float end, float value);
    static float EaseOutCubicD(float start, float end, float value);
    static float EaseInOutCubicD(float start, float end, float value);
    static float EaseInQuartD(float start, float end, float value);
    static float EaseOutQuartD(float start, float end, float value);
    static float EaseInOutQuartD(float start, float end, float value);
    static float EaseInQuintD(float start, float end, float value);
    static float EaseOutQuintD(float start, float end, float value);
    static float EaseInOutQuintD(float start, float end, float value);
    static float EaseInSineD(float start, float end, float value);
    static float EaseOutSineD(float start, float end, float value);
    static float EaseInOutSineD(float start, float end, float value);
    static float EaseInExpoD(float start, float end, float value);
    static float EaseOutExpoD(float start, float end, float value);
    static float EaseInOutExpoD(float start, float end, float value);
    // Unbounded at value 1, as EaseOutCircD is at 0 and EaseInOutCircD at 0.5.
    static float EaseInCircD(float start, float end, float value);
    static float EaseOutCircD(float start, float end, float value);
    static float EaseInOutCircD(float start, float end, float value);
    static float LinearD(float start, float end, float value);
    static float SpringD(float start, float end, float value);
    // The bounce slopes change sign abruptly at each rebound.
    static float EaseInBounceD(float start, float end, float value);
    static float EaseOutBounceD(float start, float end, float value);
    static float EaseInOutBounceD(float start, float end, float value);
    static float EaseInBackD(float start, float end, float value);
    static float EaseOutBackD(float start, float end, float value);
    static float EaseInOutBackD(float start, float end, float value);
    static float EaseInElasticD(float start, float end, float value);
    static float EaseOutElasticD(float start, float end, float value);
    static float EaseInOutElasticD(float start, float end, float value);
};

} // namespace Zubaris::Utilities
