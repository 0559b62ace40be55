#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Easing.h"

using namespace engine;

namespace {

const std::vector<Ease>& AllEases() {
    static const std::vector<Ease> eases = [] {
        std::vector<Ease> v;
        for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutFlash); ++i)
            v.push_back(static_cast<Ease>(i));
        return v;
    }();
    return eases;
}

} // namespace

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOneWithoutAJump) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
        // Outside 0..1 the ends hold; NaN reads as the start.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(ease, std::nanf("")), 0.0f);
        // Continuous at both ends (the textbook expo and elastic curves miss their ends slightly;
        // circ is steep there, hence the tiny step).
        EXPECT_NEAR(Easing::Evaluate(ease, 1e-6f), 0.0f, 5e-3f);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - 1e-6f), 1.0f, 5e-3f);
        // Parameters given explicitly keep the ends too.
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f, 3.0f, 0.5f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f, 3.0f, 0.5f), 0.0f);
    }
}

TEST(Easing, KnownPointsOfTheCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuint, 0.5f, 0.03125f}, {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InOutQuad, 0.5f, 0.5f},   {Ease::InOutBack, 0.5f, 0.5f},    {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(Easing, BackAndElasticLeaveTheRangeOnTheWay) {
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
    // A bigger overshoot goes further.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f, 4.0f), Easing::Evaluate(Ease::OutBack, 0.7f));
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.15f), 1.0f);
}

TEST(Easing, FlashGoesBackAndForthTheGivenNumberOfTimes) {
    // Without a count a flash ease is one plain pass: it never reverses.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.4f), 0.4f, 1e-6f);
    // Three flashes: five straight passes 0->1->0->1->0->1.
    const float three = 3.0f;
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.2f, three), 1.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.4f, three), 0.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.6f, three), 1.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.5f, three), 0.5f, 1e-5f);
    // A positive period makes the dips shallower towards the end.
    float firstDip = Easing::Evaluate(Ease::Flash, 0.4f, three, 0.5f);
    float secondDip = Easing::Evaluate(Ease::Flash, 0.8f, three, 0.5f);
    EXPECT_GT(firstDip, 0.0f);
    EXPECT_GT(secondDip, firstDip);
    // InFlash reaches its first flash later than Flash, OutFlash earlier.
    EXPECT_LT(Easing::Evaluate(Ease::InFlash, 0.2f, three), 1.0f);
    EXPECT_NEAR(Easing::Evaluate(Ease::OutFlash, 1.0f - std::sqrt(0.8f), three), 1.0f, 1e-4f);
}
