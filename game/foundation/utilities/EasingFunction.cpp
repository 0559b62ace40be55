/*
 * Computes easing curves and their analytic slopes as pure functions of start, end and progress.
 * The power curves scale a unit shape by end - start and add start, and the in-out forms double
 * the progress and join two half-height pieces at 0.5. Two lookups at the end turn an Ease value
 * into a pointer to a curve or to its slope, through tables kept in the enum's order. Spring is
 * the only curve that clamps its progress; the others expect 0..1 from the caller.
 */
#include "foundation/utilities/EasingFunction.h"

#include <cmath>

namespace Zubaris::Utilities {

namespace {
constexpr float Pi = 3.14159265358979323846f;
constexpr float HalfPi = Pi * 0.5f;
constexpr float TwoPi = Pi * 2.0f;
constexpr float Ln2 = 0.69314718056f;
constexpr float BackOvershoot = 1.70158f;
// About 2.595. With it a full-height piece dips by about 0.2, which the in-out form halves to 0.1,
// the same dip BackOvershoot gives the single curves.
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 0.3f;
// A quarter period, 0.075, puts the sine at -1 when its time is 0. EaseOutElastic near value 0 is
// therefore -(end - start) + end, which is start.
constexpr float ElasticShift = ElasticPeriod / 4.0f;
// This is 2.75 squared, so the first parabola of the bounce reaches exactly 1 at value 1 / 2.75.
constexpr float BounceFactor = 7.5625f;

float Pow2(float x) { return std::pow(2.0f, x); }
} // namespace

using F = EasingFunction;

float F::EaseInQuad(float s, float e, float v) { return (e - s) * v * v + s; }
// v * (v - 2) runs from 0 to -1, hence the leading minus: 0 to 10 at 0.5 gives -10 * 0.5 * -1.5 =
// 7.5.
float F::EaseOutQuad(float s, float e, float v) { return -(e - s) * v * (v - 2.0f) + s; }
float F::EaseInOutQuad(float s, float e, float v) {
    float d = e - s;
    // Doubled progress covers 0..1 in the first half and 1..2 in the second. From 0 to 10, value
    // 0.25 gives 1.25 and value 0.75 gives 8.75.
    v *= 2.0f;
    if (v < 1.0f) return d * 0.5f * v * v + s;
    v -= 1.0f;
    return -d * 0.5f * (v * (v - 2.0f) - 1.0f) + s;
}
float F::EaseInCubic(float s, float e, float v) { return (e - s) * v * v * v + s; }
float F::EaseOutCubic(float s, float e, float v) {
    v -= 1.0f;
    return (e - s) * (v * v * v + 1.0f) + s;
}
float F::EaseInOutCubic(float s, float e, float v) {
    float d = e - s;
    v *= 2.0f;
    if (v < 1.0f) return d * 0.5f * v * v * v + s;
    // Moves 1..2 to -1..0, so the cube plus 2 climbs from 1 to 2 and half the distance times that
    // covers the upper half.
    v -= 2.0f;
    return d * 0.5f * (v * v * v + 2.0f) + s;
}
float F::EaseInQuart(float s, float e, float v) { return (e - s) * v * v * v * v + s; }
float F::EaseOutQuart(float s, float e, float v) {
    v -= 1.0f;
    // An even power loses the sign of the shifted progress and falls from 1 to 0, so it is
    // subtracted from 1; the odd powers are added to 1 instead.
    return -(e - s) * (v * v * v * v - 1.0f) + s;
}
float F::EaseInOutQuart(float s, float e, float v) {
    float d = e - s;
    v *= 2.0f;
    if (v < 1.0f) return d * 0.5f * v * v * v * v + s;
    v -= 2.0f;
    return -d * 0.5f * (v * v * v * v - 2.0f) + s;
}
float F::EaseInQuint(float s, float e, float v) { return (e - s) * v * v * v * v * v + s; }
float F::EaseOutQuint(float s, float e, float v) {
    v -= 1.0f;
    return (e - s) * (v * v * v * v * v + 1.0f) + s;
}
float F::EaseInOutQuint(float s, float e, float v) {
    float d = e - s;
    v *= 2.0f;
    if (v < 1.0f) return d * 0.5f * v * v * v * v * v + s;
    v -= 2.0f;
    return d * 0.5f * (v * v * v * v * v + 2.0f) + s;
}
float F::EaseInSine(float s, float e, float v) {
    float d = e - s;
    // The cosine falls from 1 to 0, so the added d cancels it at the start and remains whole at
    // the end.
    return -d * std::cos(v * HalfPi) + d + s;
}
float F::EaseOutSine(float s, float e, float v) { return (e - s) * std::sin(v * HalfPi) + s; }
float F::EaseInOutSine(float s, float e, float v) { return -(e - s) * 0.5f * (std::cos(Pi * v) - 1.0f) + s; }
float F::EaseInExpo(float s, float e, float v) { return (e - s) * Pow2(10.0f * (v - 1.0f)) + s; }
float F::EaseOutExpo(float s, float e, float v) { return (e - s) * (-Pow2(-10.0f * v) + 1.0f) + s; }
float F::EaseInOutExpo(float s, float e, float v) {
    float d = e - s;
    v *= 2.0f;
    if (v < 1.0f) return d * 0.5f * Pow2(10.0f * (v - 1.0f)) + s;
    v -= 1.0f;
    // Both pieces give half the distance at the middle, so there is no jump there; the small miss
    // at the two ends is halved along with the height.
    return d * 0.5f * (-Pow2(-10.0f * v) + 2.0f) + s;
}
// A quarter circle: progress beyond 1 makes the root's argument negative and the result NaN.
float F::EaseInCirc(float s, float e, float v) { return -(e - s) * (std::sqrt(1.0f - v * v) - 1.0f) + s; }
float F::EaseOutCirc(float s, float e, float v) {
    v -= 1.0f;
    return (e - s) * std::sqrt(1.0f - v * v) + s;
}
float F::EaseInOutCirc(float s, float e, float v) {
    float d = e - s;
    v *= 2.0f;
    if (v < 1.0f) return -d * 0.5f * (std::sqrt(1.0f - v * v) - 1.0f) + s;
    v -= 2.0f;
    return d * 0.5f * (std::sqrt(1.0f - v * v) + 1.0f) + s;
}
float F::Linear(float s, float e, float v) { return s + (e - s) * v; }
float F::Spring(float s, float e, float v) {
    // The clamp also keeps 1 - v from going negative, where the fractional power below would give
    // NaN.
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    // The sine swings faster as v grows while the power of 1 - v fades it out. At v = 0 the whole
    // product is 0 and at v = 1 it is 1, so both ends are exact.
    float w = (std::sin(v * Pi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) * (1.0f + 1.2f * (1.0f - v));
    return s + (e - s) * w;
}
float F::EaseOutBounce(float s, float e, float v) {
    float d = e - s;
    if (v < 1.0f / 2.75f) return d * (BounceFactor * v * v) + s;
    if (v < 2.0f / 2.75f) {
        v -= 1.5f / 2.75f;
        return d * (BounceFactor * v * v + 0.75f) + s;
    }
    if (v < 2.5f / 2.75f) {
        v -= 2.25f / 2.75f;
        return d * (BounceFactor * v * v + 0.9375f) + s;
    }
    v -= 2.625f / 2.75f;
    return d * (BounceFactor * v * v + 0.984375f) + s;
}
float F::EaseInBounce(float s, float e, float v) {
    float d = e - s;
    // The out bounce played backwards: it is evaluated from 0, which makes it a plain offset, and
    // taken away from the full distance.
    return d - EaseOutBounce(0.0f, d, 1.0f - v) + s;
}
float F::EaseInOutBounce(float s, float e, float v) {
    float d = e - s;
    if (v < 0.5f) return EaseInBounce(0.0f, d, v * 2.0f) * 0.5f + s;
    // The second half starts from d * 0.5, where the first half ended, and adds a half-height out
    // bounce.
    return EaseOutBounce(0.0f, d, v * 2.0f - 1.0f) * 0.5f + d * 0.5f + s;
}
float F::EaseInBack(float s, float e, float v) {
    const float o = BackOvershoot;
    // The bracket is negative until v = o / (o + 1), about 0.63, so the curve first moves away
    // from the end and only then heads for it.
    return (e - s) * v * v * ((o + 1.0f) * v - o) + s;
}
float F::EaseOutBack(float s, float e, float v) {
    const float o = BackOvershoot;
    v -= 1.0f;
    return (e - s) * (v * v * ((o + 1.0f) * v + o) + 1.0f) + s;
}
float F::EaseInOutBack(float s, float e, float v) {
    const float o = BackOvershootInOut;
    float d = e - s;
    v *= 2.0f;
    if (v < 1.0f) return d * 0.5f * (v * v * ((o + 1.0f) * v - o)) + s;
    v -= 2.0f;
    return d * 0.5f * (v * v * ((o + 1.0f) * v + o) + 2.0f) + s;
}
float F::EaseInElastic(float s, float e, float v) {
    float a = e - s;
    // The formula alone would miss start by about a / 2048 here, because the exponential has only
    // shrunk to 2^-10; the exact test removes that step.
    if (v == 0.0f) return s;
    if (v == 1.0f) return e;
    v -= 1.0f;
    return -(a * Pow2(10.0f * v) * std::sin((v - ElasticShift) * TwoPi / ElasticPeriod)) + s;
}
float F::EaseOutElastic(float s, float e, float v) {
    float a = e - s;
    if (v == 0.0f) return s;
    // The mirrored case: the decaying wave still holds about a / 2048 at the end, so end is
    // returned directly.
    if (v == 1.0f) return e;
    return a * Pow2(-10.0f * v) * std::sin((v - ElasticShift) * TwoPi / ElasticPeriod) + e;
}
float F::EaseInOutElastic(float s, float e, float v) {
    float a = e - s;
    if (v == 0.0f) return s;
    v *= 2.0f;
    // Progress is already doubled, so the end is 2 and not 1.
    if (v == 2.0f) return e;
    if (v < 1.0f) {
        v -= 1.0f;
        return -0.5f * (a * Pow2(10.0f * v) * std::sin((v - ElasticShift) * TwoPi / ElasticPeriod)) + s;
    }
    v -= 1.0f;
    // At the middle the sine is -1 and this gives end - a / 2, the same point the first half
    // reaches.
    return a * Pow2(-10.0f * v) * std::sin((v - ElasticShift) * TwoPi / ElasticPeriod) * 0.5f + e;
}

// Slopes with respect to value. The in-out forms run their halves on a doubled time scale, which
// doubles the inner slope.

float F::EaseInQuadD(float s, float e, float v) { return 2.0f * (e - s) * v; }
float F::EaseOutQuadD(float s, float e, float v) { return 2.0f * (e - s) * (1.0f - v); }
float F::EaseInOutQuadD(float s, float e, float v) {
    float d = e - s;
    v *= 2.0f;
    // The curve's factor 0.5 and the doubled time cancel, leaving the slope of the plain square.
    // Both branches give 2 * d at the middle, so the slope has no jump.
    if (v < 1.0f) return 2.0f * d * v;
    v -= 1.0f;
    return 2.0f * d * (1.0f - v);
}
float F::EaseInCubicD(float s, float e, float v) { return 3.0f * (e - s) * v * v; }
float F::EaseOutCubicD(float s, float e, float v) {
    v -= 1.0f;
    // The shifted progress is negative, but its square is not, so no sign change is needed.
    return 3.0f * (e - s) * v * v;
}
float F::EaseInOutCubicD(float s, float e, float v) {
    float d = e - s;
    v *= 2.0f;
    if (v < 1.0f) return 3.0f * d * v * v;
    v -= 2.0f;
    return 3.0f * d * v * v;
}
float F::EaseInQuartD(float s, float e, float v) { return 4.0f * (e - s) * v * v * v; }
float F::EaseOutQuartD(float s, float e, float v) {
    v -= 1.0f;
    // An odd power of the negative shifted progress is negative; the minus makes the slope follow
    // the sign of e - s.
    return -4.0f * (e - s) * v * v * v;
}
float F::EaseInOutQuartD(float s, float e, float v) {
    float d = e - s;
    v *= 2.0f;
    if (v < 1.0f) return 4.0f * d * v * v * v;
    v -= 2.0f;
    return -4.0f * d * v * v * v;
}
float F::EaseInQuintD(float s, float e, float v) { return 5.0f * (e - s) * v * v * v * v; }
float F::EaseOutQuintD(float s, float e, float v) {
    v -= 1.0f;
    return 5.0f * (e - s) * v * v * v * v;
}
float F::EaseInOutQuintD(float s, float e, float v) {
    float d = e - s;
    v *= 2.0f;
    if (v < 1.0f) return 5.0f * d * v * v * v * v;
    v -= 2.0f;
    return 5.0f * d * v * v * v * v;
}
float F::EaseInSineD(float s, float e, float v) { return (e - s) * HalfPi * std::sin(v * HalfPi); }
float F::EaseOutSineD(float s, float e, float v) { return (e - s) * HalfPi * std::cos(v * HalfPi); }
float F::EaseInOutSineD(float s, float e, float v) { return (e - s) * 0.5f * Pi * std::sin(Pi * v); }
// Ln2 comes from differentiating a power of two and 10 from its exponent, so the slope at value 1
// is about 6.93 times the distance.
float F::EaseInExpoD(float s, float e, float v) { return (e - s) * 10.0f * Ln2 * Pow2(10.0f * (v - 1.0f)); }
float F::EaseOutExpoD(float s, float e, float v) { return (e - s) * 10.0f * Ln2 * Pow2(-10.0f * v); }
float F::EaseInOutExpoD(float s, float e, float v) {
    float d = e - s;
    v *= 2.0f;
    if (v < 1.0f) return d * 10.0f * Ln2 * Pow2(10.0f * (v - 1.0f));
    v -= 1.0f;
    return d * 10.0f * Ln2 * Pow2(-10.0f * v);
}
// Grows without limit toward value 1, where the quarter circle turns vertical.
float F::EaseInCircD(float s, float e, float v) { return (e - s) * v / std::sqrt(1.0f - v * v); }
float F::EaseOutCircD(float s, float e, float v) {
    v -= 1.0f;
    return -(e - s) * v / std::sqrt(1.0f - v * v);
}
float F::EaseInOutCircD(float s, float e, float v) {
    // The vertical point lies in the middle here, where both branches grow without limit.
    float d = e - s;
    v *= 2.0f;
    if (v < 1.0f) return d * v / std::sqrt(1.0f - v * v);
    v -= 2.0f;
    return -d * v / std::sqrt(1.0f - v * v);
}
float F::LinearD(float s, float e, float /*v*/) { return e - s; }
float F::SpringD(float s, float e, float v) {
    // Spring holds its end values outside 0..1, so it is flat there.
    if (v < 0.0f || v > 1.0f) return 0.0f;
    float theta = Pi * v * (0.2f + 2.5f * v * v * v);
    // theta is Pi * (0.2v + 2.5v^4), whose derivative turns 2.5 into 10 and leaves a cube.
    float thetaD = Pi * (0.2f + 10.0f * v * v * v);
    float rest = 1.0f - v;
    float a = std::sin(theta) * std::pow(rest, 2.2f) + v;
    float aD = std::cos(theta) * thetaD * std::pow(rest, 2.2f) - 2.2f * std::sin(theta) * std::pow(rest, 1.2f) + 1.0f;
    float b = 1.0f + 1.2f * rest;
    // Product rule over the two factors of Spring: a is the damped wave plus v, and b falls at a
    // constant 1.2.
    return (e - s) * (aD * b - 1.2f * a);
}
// The pieces' raised heights vanish in the slope, but their shifts stay. At each joint the slope
// jumps: at 1 / 2.75 it goes from 5.5 * d to -2.75 * d, which is the rebound.
float F::EaseOutBounceD(float s, float e, float v) {
    float d = e - s;
    if (v < 1.0f / 2.75f) return 2.0f * d * BounceFactor * v;
    if (v < 2.0f / 2.75f) return 2.0f * d * BounceFactor * (v - 1.5f / 2.75f);
    if (v < 2.5f / 2.75f) return 2.0f * d * BounceFactor * (v - 2.25f / 2.75f);
    return 2.0f * d * BounceFactor * (v - 2.625f / 2.75f);
}
// Mirroring negates the slope twice, once for the subtraction and once for 1 - v, so the sign
// stays positive.
float F::EaseInBounceD(float s, float e, float v) { return EaseOutBounceD(0.0f, e - s, 1.0f - v); }
float F::EaseInOutBounceD(float s, float e, float v) {
    float d = e - s;
    if (v < 0.5f) return EaseInBounceD(0.0f, d, v * 2.0f);
    return EaseOutBounceD(0.0f, d, v * 2.0f - 1.0f);
}
float F::EaseInBackD(float s, float e, float v) {
    const float o = BackOvershoot;
    // Differentiates (o + 1)v^3 - o * v^2: negative at first, while the curve backs away, and o +
    // 3 times the distance at value 1.
    return (e - s) * (3.0f * (o + 1.0f) * v * v - 2.0f * o * v);
}
float F::EaseOutBackD(float s, float e, float v) {
    const float o = BackOvershoot;
    v -= 1.0f;
    return (e - s) * (3.0f * (o + 1.0f) * v * v + 2.0f * o * v);
}
float F::EaseInOutBackD(float s, float e, float v) {
    const float o = BackOvershootInOut;
    float d = e - s;
    v *= 2.0f;
    if (v < 1.0f) return d * (3.0f * (o + 1.0f) * v * v - 2.0f * o * v);
    v -= 2.0f;
    return d * (3.0f * (o + 1.0f) * v * v + 2.0f * o * v);
}
namespace {
// Slope of a * 2^(k u) * sin((u - shift) * 2pi / period) with respect to u.
float ElasticSlope(float a, float k, float u) {
    // Radians per unit of u, about 20.9 for a period of 0.3.
    const float w = TwoPi / ElasticPeriod;
    float phase = (u - ElasticShift) * w;
    // Product rule: the first term is the change of the exponential envelope, the second the swing
    // of the sine.
    return a * Pow2(k * u) * (k * Ln2 * std::sin(phase) + w * std::cos(phase));
}
} // namespace
// Takes the same shifted time and leading minus as EaseInElastic; the two must change together.
float F::EaseInElasticD(float s, float e, float v) { return -ElasticSlope(e - s, 10.0f, v - 1.0f); }
float F::EaseOutElasticD(float s, float e, float v) { return ElasticSlope(e - s, -10.0f, v); }
float F::EaseInOutElasticD(float s, float e, float v) {
    float a = e - s;
    v *= 2.0f;
    // Each half is scaled by 0.5 and runs on doubled time: the two factors cancel.
    if (v < 1.0f) return -ElasticSlope(a, 10.0f, v - 1.0f);
    return ElasticSlope(a, -10.0f, v - 1.0f);
}

EasingFunction::Function EasingFunction::GetEasingFunction(Ease ease) {
    // Indexed by the enum's number, so the order here must match Ease exactly: a swapped pair
    // compiles and silently returns the wrong curve.
    static constexpr Function table[EaseCount] = {
        EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseInCubic, EaseOutCubic, EaseInOutCubic,
        EaseInQuart, EaseOutQuart, EaseInOutQuart, EaseInQuint, EaseOutQuint, EaseInOutQuint,
        EaseInSine, EaseOutSine, EaseInOutSine, EaseInExpo, EaseOutExpo, EaseInOutExpo,
        EaseInCirc, EaseOutCirc, EaseInOutCirc, Linear, Spring,
        EaseInBounce, EaseOutBounce, EaseInOutBounce, EaseInBack, EaseOutBack, EaseInOutBack,
        EaseInElastic, EaseOutElastic, EaseInOutElastic,
    };
    int i = static_cast<int>(ease);
    // An Ease cast from a stored integer can hold any int, so both bounds are tested; 32 gives
    // null, which the caller must check before calling.
    return i >= 0 && i < EaseCount ? table[i] : nullptr;
}

EasingFunction::Function EasingFunction::GetEasingFunctionDerivative(Ease ease) {
    // Must keep the order of the curve table as well, or a curve would be paired with another
    // curve's slope.
    static constexpr Function table[EaseCount] = {
        EaseInQuadD, EaseOutQuadD, EaseInOutQuadD, EaseInCubicD, EaseOutCubicD, EaseInOutCubicD,
        EaseInQuartD, EaseOutQuartD, EaseInOutQuartD, EaseInQuintD, EaseOutQuintD, EaseInOutQuintD,
        EaseInSineD, EaseOutSineD, EaseInOutSineD, EaseInExpoD, EaseOutExpoD, EaseInOutExpoD,
        EaseInCircD, EaseOutCircD, EaseInOutCircD, LinearD, SpringD,
        EaseInBounceD, EaseOutBounceD, EaseInOutBounceD, EaseInBackD, EaseOutBackD, EaseInOutBackD,
        EaseInElasticD, EaseOutElasticD, EaseInOutElasticD,
    };
    int i = static_cast<int>(ease);
    return i >= 0 && i < EaseCount ? table[i] : nullptr;
}

} // namespace Zubaris::Utilities
