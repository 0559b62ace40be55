/*
 * Calls the small value types and maths helpers directly with plain numbers, without a runtime or
 * scene. Ranges and remaps are tried at their ends, with equal ends and with reversed ends, where
 * a careless formula would divide by zero or pick the wrong end. Lerpers keep state between calls,
 * so their tests depend on the exact order of the steps. The easing tests loop up to the enum's
 * count, so a curve added there is covered as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/random/Random.h"
#include "foundation/utilities/EasingFunction.h"
#include "foundation/utilities/FloatExtensions.h"
#include "foundation/utilities/Lerper.h"
#include "foundation/utilities/RangeFloat.h"
#include "foundation/utilities/RangeInteger.h"
#include "foundation/utilities/RangeVector3.h"
#include "foundation/utilities/TransformData.h"

using namespace Zubaris::Utilities;
using engine::Vector3;

TEST(Ranges, IntegerPicksExcludeTheTopAndFloatPicksStayInside) {
    engine::Random::InitState(21);
    bool sawZero = false, sawOne = false;
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(RangeInteger(3, 3).GetRandomInRange(), 3);
        // Reversed ends leave nothing to draw from, so the min comes back as it does for equal
        // ends: 5 for 5..2.
        EXPECT_EQ(RangeInteger(5, 2).GetRandomInRange(), 5);
        int v = RangeInteger(0, 2).GetRandomInRange();
        EXPECT_TRUE(v == 0 || v == 1);
        sawZero |= v == 0;
        sawOne |= v == 1;
        float f = RangeFloat(1, 2).GetRandomInRange();
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
    // The check inside the loop would also pass if the same value came back every time; this one
    // needs both 0 and 1 to turn up.
    EXPECT_TRUE(sawZero && sawOne);
    EXPECT_FLOAT_EQ(RangeFloat(4, 4).GetRandomInRange(), 4.0f);
    Vector3 v = RangeVector3({0, 5, 0}, {1, 5, 1}).GetRandomInRange();
    EXPECT_FLOAT_EQ(v.y, 5.0f);
}

TEST(Ranges, TestsAndClamps) {
    RangeFloat r(1, 2);
    EXPECT_TRUE(r.IsInRange(2));
    EXPECT_TRUE(r.IsInRange(1));
    EXPECT_FALSE(r.IsInRange(2.01f));
    EXPECT_FLOAT_EQ(r.Clamp(5), 2.0f);
    EXPECT_FLOAT_EQ(r.Clamp(0), 1.0f);
    // A reversed editor range is checked against min first and never undefined.
    EXPECT_FLOAT_EQ(RangeFloat(5, 1).Clamp(3), 5.0f);
    // 1.5 lies halfway through 1..2, so RemapTo gives 5 in 0..10. Remap goes the other way and
    // brings 5 back to 1.5.
    EXPECT_FLOAT_EQ(r.RemapTo(1.5f, 0, 10), 5.0f);
    EXPECT_FLOAT_EQ(r.Remap(5, 0, 10), 1.5f);
}

TEST(FloatExtensions, RemapClampsThenMaps) {
    struct Row { float v, min, max, newMin, newMax, expected; };
    // 15 is cut to 10 before mapping, so it gives 1 and not 1.5. The 4..4 row has no width to
    // divide by and gives newMax. A reversed target is allowed: 2.5 is a quarter of the way from 1
    // to 0, so 0.75.
    for (Row r : {Row{15, 0, 10, 0, 1, 1}, Row{-5, 0, 10, 100, 200, 100}, Row{3, 4, 4, 0, 1, 1},
                  Row{5, 0, 10, 0, 1, 0.5f}, Row{2.5f, 0, 10, 1, 0, 0.75f},
                  // Reversed source range: below min (10) gives min, else above max (0) gives max,
                  // so every value lands on one end and the result stays inside [newMin, newMax].
                  Row{0, 10, 0, 0, 1, 0}, Row{5, 10, 0, 0, 1, 0}, Row{20, 10, 0, 0, 1, 1}, Row{10, 10, 0, 0, 1, 1}}) {
        EXPECT_FLOAT_EQ(FloatExtensions::Remap(r.v, r.min, r.max, r.newMin, r.newMax), r.expected)
            << r.v << " in " << r.min << ".." << r.max;
    }
}

TEST(FloatExtensions, AngleFixWrapsInWholeTurns) {
    EXPECT_FLOAT_EQ(FloatExtensions::AngleFix(-30, 0, 360), 330.0f);
    EXPECT_FLOAT_EQ(FloatExtensions::AngleFix(725, 0, 360), 5.0f);
    // The top end is excluded, so a full turn comes back as 0.
    EXPECT_FLOAT_EQ(FloatExtensions::AngleFix(360, 0, 360), 0.0f);
    EXPECT_FLOAT_EQ(FloatExtensions::AngleFix(-190, -180, 180), 170.0f);
    EXPECT_TRUE(std::isinf(FloatExtensions::AngleFix(INFINITY, 0, 360)));
    // Floats near 1e12 are 65536 apart, so subtracting 360 at a time would change nothing and
    // never finish. The expected remainder is worked out in double.
    EXPECT_NEAR(FloatExtensions::AngleFix(1e12f, 0, 360), std::fmod(static_cast<double>(1e12f), 360.0), 1e-3);
}

TEST(Lerper, NoLoopCompletesOnEveryStepAtOrPastTheEnd) {
    LerperFloat l(0, 10);
    l.speed = 1;
    int completed = 0;
    l.OnCompleted.Subscribe([&] { ++completed; });
    EXPECT_FLOAT_EQ(l.Step(0.6f), 6.0f);
    EXPECT_FLOAT_EQ(l.Step(0.6f), 10.0f);
    // t has already reached 1.2, yet nothing is reported: completion depends on the t a step
    // starts with, so it comes one step after the end is reached.
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(l.Step(0.6f), 10.0f);
    EXPECT_EQ(completed, 1);
    l.Step(0.6f);
    EXPECT_EQ(completed, 2);
}

TEST(Lerper, RestartContinuesFromOneStepAndYoyoTurnsAtBothEnds) {
    LerperFloat restart(0, 1, 1.0f);
    restart.speed = 2;
    restart.loopType = LerperBase::LoopType::Restart;
    int restarts = 0;
    restart.OnCompleted.Subscribe([&] { ++restarts; });
    EXPECT_FLOAT_EQ(restart.Step(0.1f), 0.2f);
    // t started at 1, went back to 0 and moved on by 0.1 x 2 within the same step, so no step is
    // spent standing at the start.
    EXPECT_FLOAT_EQ(restart.t, 0.2f);
    EXPECT_EQ(restarts, 1);

    LerperFloat yoyo(0, 1);
    yoyo.speed = 1;
    yoyo.loopType = LerperBase::LoopType::Yoyo;
    int ends = 0;
    yoyo.OnCompleted.Subscribe([&] { ++ends; });
    yoyo.Step(0.5f);
    yoyo.Step(0.5f);  // t reaches 1
    EXPECT_EQ(ends, 0);
    EXPECT_FLOAT_EQ(yoyo.Step(0.5f), 0.5f);  // turns and already moves back
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(yoyo.Direction(), -1);
    yoyo.Step(0.5f);                         // t reaches 0
    EXPECT_FLOAT_EQ(yoyo.Step(0.5f), 0.5f);  // turns forwards again
    EXPECT_EQ(ends, 2);
}

TEST(Lerper, ValueIsClampedButTIsNot) {
    LerperFloat l;
    EXPECT_FLOAT_EQ(l.Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(l.Lerp(0, 10, -1), 0.0f);
    LerperVector3 v({0, 0, 0}, {2, 4, 6}, 0.5f);
    v.speed = 0;
    EXPECT_FLOAT_EQ(v.Step(1).y, 2.0f);
}

TEST(TransformData, QuaternionLerpTakesTheShortWayWhileEulerLerpDoesNot) {
    TransformData a({0, 0, 0}, {0, 350, 0}), b({2, 0, 0}, {0, 10, 0});
    TransformData q = TransformData::LerpQuaternion(a, b, 0.5f);
    // A yaw just below 0 can come back as 359.999, so it is moved into -180..180 before being
    // compared with 0.
    float yaw = q.eulerAngles.y >= 180.0f ? q.eulerAngles.y - 360.0f : q.eulerAngles.y;
    EXPECT_NEAR(yaw, 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(q.eulerAngles.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(q.position.x, 1.0f);
    TransformData e = TransformData::Lerp(a, b, 0.5f);
    // Euler angles are blended as plain numbers: (350 + 10) / 2 = 180.
    EXPECT_NEAR(e.eulerAngles.y, 180.0f, 1e-2f);
    EXPECT_FLOAT_EQ(TransformData::Lerp(a, b, 3.0f).position.x, 2.0f);
}

TEST(EasingFunction, EveryCurveRunsFromStartToEnd) {
    for (int i = 0; i < EasingFunction::EaseCount; ++i) {
        auto ease = static_cast<EasingFunction::Ease>(i);
        auto f = EasingFunction::GetEasingFunction(ease);
        ASSERT_NE(f, nullptr) << i;
        ASSERT_NE(EasingFunction::GetEasingFunctionDerivative(ease), nullptr) << i;
        bool expo = ease == EasingFunction::Ease::EaseInExpo || ease == EasingFunction::Ease::EaseOutExpo ||
                    ease == EasingFunction::Ease::EaseInOutExpo;
        // The exponential curves come within 2^-10 of an end rather than exactly onto it. Over the
        // distance of 4 from 2 to 6 that is 4/1024, about 0.004.
        float tolerance = expo ? 4.0f * std::pow(2.0f, -10.0f) : 1e-4f;
        EXPECT_NEAR(f(2, 6, 0), 2.0f, tolerance) << i;
        EXPECT_NEAR(f(2, 6, 1), 6.0f, tolerance) << i;
    }
    EXPECT_EQ(EasingFunction::GetEasingFunction(static_cast<EasingFunction::Ease>(32)), nullptr);
    EXPECT_EQ(EasingFunction::GetEasingFunctionDerivative(static_cast<EasingFunction::Ease>(-1)), nullptr);
    EXPECT_FLOAT_EQ(EasingFunction::EaseInOutQuad(0, 1, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(EasingFunction::EaseOutBounce(0, 1, 0.5f), 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f);
    EXPECT_GT(EasingFunction::EaseOutBack(0, 1, 0.7f), 1.0f);  // overshoot
}

TEST(EasingFunction, DerivativesMatchTheSlopeOfTheirCurves) {
    // Sample points avoid the bounce and in-out breakpoints.
    const float samples[] = {0.07f, 0.21f, 0.29f, 0.43f, 0.57f, 0.66f, 0.79f, 0.88f, 0.95f};
    for (int i = 0; i < EasingFunction::EaseCount; ++i) {
        auto ease = static_cast<EasingFunction::Ease>(i);
        auto f = EasingFunction::GetEasingFunction(ease);
        auto d = EasingFunction::GetEasingFunctionDerivative(ease);
        for (float v : samples) {
            const float h = 1e-3f;
            // The central difference needs v - h and v + h on the same side of a breakpoint.
            // Running from 1 to 3 also exposes a derivative scaled by the end value instead of the
            // distance, 2.
            float numeric = (f(1, 3, v + h) - f(1, 3, v - h)) / (2 * h);
            float analytic = d(1, 3, v);
            // The limit is 2% of the slope but at least 0.02, since a purely relative one would
            // shrink to nothing where a curve is nearly flat.
            EXPECT_NEAR(analytic, numeric, 0.02f * std::fmax(1.0f, std::fabs(numeric))) << "ease " << i << " at " << v;
        }
    }
}
