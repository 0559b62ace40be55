/*
 * Tests tweens that move a plain value through a getter and a setter, along with counters and
 * delayed calls. The fixture holds a runtime and one object with a component; tests start tweens,
 * advance the runtime in 1/60 s steps and read the values back. Values in mid-flight are compared
 * with a tolerance, final values exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Stands in for the UI image, material, audio source and camera components that get their tween
// shortcuts as one-liners over Tweens::To.
class FakeImage : public Component {
public:
    Color color = Color::White();
    float fill = 1.0f;
    Vector2 anchoredPosition;

    Tween Fade(float alpha, float duration) {
        // The lambdas hold a raw this, so the tween must end before the component does.
        // SetTarget(this) gives it the key by which IsTweening and Kill find it.
        return Tweens::ToAlpha([this] { return color; }, [this](Color c) { color = c; }, alpha, duration).SetTarget(this);
    }
    Tween Fill(float amount, float duration) {
        return Tweens::To([this] { return fill; }, [this](float f) { fill = f; }, amount, duration).SetTarget(this);
    }
    Tween AnchorMove(Vector2 to, float duration) {
        return Tweens::To([this] { return anchoredPosition; }, [this](Vector2 v) { anchoredPosition = v; }, to, duration)
            .SetTarget(this);
    }
};

struct ValueTweenTest : ::testing::Test {
    // Members initialise in declaration order: the runtime must exist before the object is
    // created, and the object before its component.
    Runtime runtime;
    GameObject& go = GameObject::Create("panel");
    FakeImage& image = go.AddComponent<FakeImage>();

    void Run(float seconds) { runtime.StepSeconds(seconds, Frame); }
};

} // namespace

TEST_F(ValueTweenTest, ComponentShortcutsAreOneLinersThatDieWithTheComponent) {
    Tween fade = image.Fade(0.0f, 0.3f).SetUpdate(true);
    image.Fill(0.25f, 0.3f).SetEase(Ease::Linear);
    image.AnchorMove({0, 120}, 0.1f).SetDelay(0.1f);
    Run(0.15f);
    // Half of 0.3 s has passed: 1 - 0.75 * 0.5 = 0.625. One frame moves the fill by about 0.042,
    // so the tolerance allows one frame of drift.
    EXPECT_NEAR(image.fill, 0.625f, 0.05f);
    EXPECT_EQ(image.color.r, 1.0f);  // only the alpha moves
    EXPECT_GT(image.anchoredPosition.y, 0.0f);
    EXPECT_TRUE(Tweens::IsTweening(&image));
    Run(0.2f);
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_EQ(image.fill, 0.25f);
    EXPECT_EQ(image.anchoredPosition, Vector2(0, 120));

    image.Fade(1.0f, 1.0f);
    // A count of 1 also shows that the three finished tweens no longer belong to this target.
    EXPECT_EQ(Tweens::Kill(&image), 1);
    Tween gone = image.Fill(1.0f, 1.0f);
    GameObject::Destroy(&image);
    Run(0.2f);  // the setter would write into a destroyed component
    EXPECT_FALSE(gone.IsActive());
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(ValueTweenTest, GenericTweensCoverEveryValueType) {
    float f = 0.0f;
    int i = 0;
    Vector3 v;
    Color c = Color::Black();
    Quaternion q = Quaternion::Identity();
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 2.0f, 0.5f);
    Tweens::To([&] { return i; }, [&](int x) { i = x; }, 7, 0.5f);
    Tweens::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3(1, 2, 3), 0.5f);
    Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color::Red(), 0.5f);
    Tweens::To([&] { return q; }, [&](Quaternion x) { q = x; }, Quaternion::Euler(0, 90, 0), 0.5f);
    Run(0.6f);
    EXPECT_EQ(f, 2.0f);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(v, Vector3(1, 2, 3));
    EXPECT_EQ(c, Color::Red());
    EXPECT_EQ(q, Quaternion::Euler(0, 90, 0));
}

TEST_F(ValueTweenTest, CountersStepThroughWholeNumbersAndHandEachToTheCallback) {
    std::vector<int> seen;
    // 0.5 s makes about 30 steps, so the fifteenth value, seen[14], is near 15 * 50 / 30 = 25.
    Tweens::Counter(0, 50, 0.5f, [&](int n) { seen.push_back(n); });
    Run(0.6f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 50);
    for (size_t k = 1; k < seen.size(); ++k) EXPECT_LE(seen[k - 1], seen[k]);
    // Linear: about 50 / 30 frames a step.
    EXPECT_NEAR(seen[14], 25, 2);

    // Starts outside the 10 to 0 range, so a callback that never ran cannot pass for the end
    // value.
    float last = -1.0f;
    Tweens::Virtual(10.0f, 0.0f, 0.2f, [&](float x) { last = x; }).SetEase(Ease::Linear);
    Run(0.1f);
    EXPECT_NEAR(last, 5.0f, 0.5f);
    Run(0.2f);
    EXPECT_EQ(last, 0.0f);
}

TEST_F(ValueTweenTest, DelayedCallsCanBeCancelledAndFollowScaledTimeWhenAsked) {
    int calls = 0;
    // The two calls add 1 and 10, so the total tells which of them ran.
    Tween cancelled = Tweens::DelayedCall(0.2f, [&] { ++calls; });
    Tween scaled = Tweens::DelayedCall(0.2f, [&] { calls += 10; }, false);
    cancelled.Kill();
    Run(0.3f);
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(scaled.IsActive());
}
