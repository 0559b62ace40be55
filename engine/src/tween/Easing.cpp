/*
 * Maps a tween's progress to its eased value with one switch over the ease kinds. Evaluate first
 * settles both ends and replaces NaN parameters with defaults, then picks a formula, calling the
 * helpers above it for the longer curves. Expo, elastic and bounce are each written out once, and
 * their other forms come from mirroring or from the inOut lambda. No state is kept between calls.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr float HalfPi = Mathf::PI * 0.5f;
constexpr float TwoPi = Mathf::PI * 2.0f;

// NaN asks for the fallback, so 0 and negative numbers pass through as real values.
float Pick(float value, float fallback) { return std::isnan(value) ? fallback : value; }

// Exponential: the textbook curve misses its ends by 2^-10, so it is rescaled to meet them.
float InExpo(float t) {
    constexpr float floor = 0.0009765625f;  // 2^-10
    // At t = 0 the power equals floor and the result is 0; at t = 1 numerator and denominator are
    // equal and the result is 1.
    return (std::exp2(10.0f * (t - 1.0f)) - floor) / (1.0f - floor);
}

// Out-elastic spring, rescaled to end at exactly 1. Amplitude below 1 cannot reach the curve's
// start phase, so it is raised to 1.
float OutElastic(float t, float amplitude, float period) {
    // The negated tests here and below also catch NaN, and a zero period would end up as a
    // divisor.
    if (!(period > 0.0f)) period = Easing::DefaultElasticPeriod;
    if (!(amplitude >= 1.0f)) amplitude = 1.0f;
    // Shifts the sine so that raw(0) = amplitude * (-1 / amplitude) + 1 = 0. With amplitude 1, s
    // is a quarter of the period.
    const float s = period / TwoPi * std::asin(1.0f / amplitude);
    auto raw = [&](float x) { return amplitude * std::exp2(-10.0f * x) * std::sin((x - s) * TwoPi / period) + 1.0f; };
    return raw(t) / raw(1.0f);
}

// Four parabolas that meet at 1. Since n is d squared, the first reaches 1 at t = 1 / d; the
// others bottom out at 0.75, 0.9375 and 0.984375. For t = 0.5 the second applies: t becomes about
// -0.045 and the result about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// 2n-1 straight passes alternating between rising to 1 and falling to a dip, so the last pass
// ends at 1. A positive decay raises the dips towards 1 over time, a negative one starts them high.
float Flash(float t, float flashes, float decay) {
    int n = static_cast<int>(std::lround(Pick(flashes, Easing::DefaultFlashCount)));
    if (n < 1) n = 1;
    decay = Mathf::Clamp(Pick(decay, 0.0f), -1.0f, 1.0f);
    const int passes = 2 * n - 1;
    float x = t * static_cast<float>(passes);
    int pass = static_cast<int>(std::floor(x));
    // An eased t can round up to exactly 1, which would begin one pass too many; staying on the
    // last pass gives u = 1 and so the end value 1.
    if (pass >= passes) pass = passes - 1;
    float u = x - static_cast<float>(pass);
    auto dip = [&](int j) {  // bottom of dip j (1-based)
        float share = static_cast<float>(j) / static_cast<float>(n);
        if (decay > 0.0f) return decay * share;
        if (decay < 0.0f) return -decay * (1.0f - share);
        return 0.0f;
    };
    if (pass == 0) return u;
    // Passes 1 and 2 share dip 1, passes 3 and 4 share dip 2. With 2 flashes and decay 0.5, t =
    // 0.5 gives x = 1.5, so pass 1, u = 0.5, a bottom of 0.25 and a result of 0.625.
    int j = (pass + 1) / 2;
    float bottom = dip(j);
    if ((pass & 1) != 0) return 1.0f + (bottom - 1.0f) * u;  // falling to dip j
    return bottom + (1.0f - bottom) * u;                     // rising from dip j
}

float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }

} // namespace

float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    if (!(t > 0.0f)) return 0.0f;  // NaN reads as the start
    // Returning here makes the end exact whatever the ease, and leaves the formulas below only t
    // strictly between 0 and 1.
    if (t >= 1.0f) return 1.0f;
    const float back = Pick(overshootOrAmplitude, DefaultBackOvershoot);
    const float amplitude = Pick(overshootOrAmplitude, DefaultElasticAmplitude);
    const float elasticPeriod = Pick(period, DefaultElasticPeriod);
    // Plays an in curve at half height, then its mirror image: for a cubic, t = 0.75 gives 1 - 0.5
    // * 0.5^3 = 0.9375.
    auto inOut = [t](auto in) { return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t); };
    auto power = [](float p) { return [p](float x) { return std::pow(x, p); }; };

    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * HalfPi);
        case Ease::OutSine: return std::sin(t * HalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return InOutQuad(t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return inOut(power(3.0f));
        case Ease::InQuart: return std::pow(t, 4.0f);
        case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return inOut(power(4.0f));
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint: return inOut(power(5.0f));
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return 1.0f - InExpo(1.0f - t);
        case Ease::InOutExpo: return inOut(InExpo);
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc: return inOut([](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
        case Ease::InElastic: return 1.0f - OutElastic(1.0f - t, amplitude, elasticPeriod);
        case Ease::OutElastic: return OutElastic(t, amplitude, elasticPeriod);
        case Ease::InOutElastic:
            // Each half is a full spring squeezed into half the time, hence half the period.
            return inOut([&](float x) { return 1.0f - OutElastic(1.0f - x, amplitude, elasticPeriod); });
        case Ease::InBack: return t * t * ((back + 1.0f) * t - back);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + u * u * ((back + 1.0f) * u + back);
        }
        case Ease::InOutBack: {
            float s = back * 1.525f;
            return inOut([s](float x) { return x * x * ((s + 1.0f) * x - s); });
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return inOut([](float x) { return 1.0f - OutBounce(1.0f - x); });
        // The flash eases read the same two arguments as flash count and decay, so they take them
        // raw and Flash applies its own defaults for NaN.
        case Ease::Flash: return Flash(t, overshootOrAmplitude, period);
        case Ease::InFlash: return Flash(t * t, overshootOrAmplitude, period);
        case Ease::OutFlash: return Flash(1.0f - (1.0f - t) * (1.0f - t), overshootOrAmplitude, period);
        case Ease::InOutFlash: return Flash(InOutQuad(t), overshootOrAmplitude, period);
    }
    return t;
}

} // namespace engine
