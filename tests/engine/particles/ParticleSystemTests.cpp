#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

using namespace engine;

namespace {

// Counts stop notifications on the effect's object, as a pooled effect's owner does.
class StopCounter : public Component {
public:
    int stops = 0;
    double lastStopTime = -1.0;

protected:
    void OnParticleSystemStopped() override {
        ++stops;
        lastStopTime = Time::TimeSinceStart();
    }
};

class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem& MakeEffect(float duration, bool loop, float lifetime) {
        GameObject& go = GameObject::Create("Effect");
        auto& ps = go.AddComponent<ParticleSystem>();
        EXPECT_TRUE(ps.SetDuration(duration));
        ps.Main().loop = loop;
        ps.Main().startLifetime = lifetime;
        ps.Main().stopAction = ParticleStopAction::Callback;
        ps.Emission().rateOverTime = 20.0f;
        counter = &go.AddComponent<StopCounter>();
        return ps;
    }
    static constexpr float Frame = 0.02f;  // exact in binary steps of the test's sums
    Runtime runtime;
    StopCounter* counter = nullptr;
};

TEST_F(ParticleTest, AddsItsRendererAndPlaysOnItsFirstStep) {
    ParticleSystem& ps = MakeEffect(1.0f, false, 0.5f);
    EXPECT_NE(ps.GetRenderer(), nullptr);
    EXPECT_FALSE(ps.IsPlaying());  // configured after adding, started by the first step
    runtime.Step(Frame);
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsEmitting());
}

TEST_F(ParticleTest, NonLoopingEffectStopsOnceAfterDurationPlusLifetime) {
    ParticleSystem& ps = MakeEffect(1.0f, false, 0.5f);
    runtime.StepSeconds(0.9f, Frame);
    EXPECT_TRUE(ps.IsEmitting());
    EXPECT_GT(ps.ParticleCount(), 0);
    runtime.StepSeconds(0.2f, Frame);  // past the duration: no more emission, particles still alive
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_EQ(counter->stops, 0);
    runtime.StepSeconds(0.6f, Frame);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_EQ(counter->stops, 1);
    EXPECT_NEAR(counter->lastStopTime, 1.5, 0.05);
    runtime.StepSeconds(1.0f, Frame);
    EXPECT_EQ(counter->stops, 1);
}

TEST_F(ParticleTest, DurationChangesOnlyWhileStoppedAndTheirOwnStopIsNotReported) {
    ParticleSystem& ps = MakeEffect(5.0f, false, 0.5f);
    runtime.StepSeconds(0.5f, Frame);
    EXPECT_FALSE(ps.SetDuration(3.0f));  // refused while playing
    EXPECT_FLOAT_EQ(ps.Duration(), 5.0f);
    ps.Stop(true, ParticleStopBehavior::StopEmitting);
    EXPECT_FALSE(ps.SetDuration(3.0f));  // particles still alive

    // A pooled effect's duration change: stop and clear, set, play again, all before the next step.
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    ps.Clear();
    EXPECT_TRUE(ps.SetDuration(3.0f));
    ps.Play();
    runtime.StepSeconds(2.9f, Frame);
    EXPECT_EQ(counter->stops, 0);
    EXPECT_TRUE(ps.IsEmitting());
    runtime.StepSeconds(0.7f, Frame);
    EXPECT_EQ(counter->stops, 1);  // the new duration plus the lifetime
}

TEST_F(ParticleTest, AnExplicitStopIsReportedAtTheNextStep) {
    ParticleSystem& ps = MakeEffect(2.0f, true, 1.0f);
    runtime.StepSeconds(0.5f, Frame);
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(counter->stops, 0);
    runtime.Step(Frame);
    EXPECT_EQ(counter->stops, 1);
    // A loop never stops by itself.
    ps.Play();
    runtime.StepSeconds(10.0f, Frame);
    EXPECT_EQ(counter->stops, 1);
    EXPECT_TRUE(ps.IsPlaying());
    // Switching the object off ends the effect silently.
    ps.GetGameObject().SetActive(false);
    runtime.Step(Frame);
    EXPECT_EQ(counter->stops, 1);
}

TEST_F(ParticleTest, BurstsEmitTheirCountsAndStopActionsRun) {
    GameObject& go = GameObject::Create("Puff");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.SetDuration(1.0f);
    ps.Main().loop = false;
    ps.Main().startLifetime = 0.3f;
    ps.Main().stopAction = ParticleStopAction::Disable;
    ps.Emission().rateOverTime = 0.0f;
    ps.Emission().bursts = {{0.0f, 30, 1, 0.01f, 1.0f}, {0.5f, 5, 2, 0.1f, 1.0f}};
    runtime.Step(Frame);
    EXPECT_EQ(ps.ParticleCount(), 30);
    runtime.StepSeconds(0.5f, Frame);  // at 0.52 s the first burst has died out, the second fired once
    EXPECT_EQ(ps.ParticleCount(), 5);
    runtime.StepSeconds(0.1f, Frame);
    EXPECT_EQ(ps.ParticleCount(), 10);
    EXPECT_TRUE(go.ActiveSelf());
    runtime.StepSeconds(1.0f, Frame);
    EXPECT_FALSE(go.ActiveSelf());  // Disable: the object is switched off once it stopped
}

TEST_F(ParticleTest, ChildrenPlayAndStopWithTheirParent) {
    GameObject& root = GameObject::Create("Blast");
    auto& parent = root.AddComponent<ParticleSystem>();
    GameObject& child = GameObject::Create("Sparks", &root.GetTransform());
    auto& sparks = child.AddComponent<ParticleSystem>();
    parent.Main().playOnAwake = sparks.Main().playOnAwake = false;
    parent.Stop();
    sparks.Stop();
    parent.Play();
    EXPECT_TRUE(sparks.IsPlaying());
    parent.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(sparks.IsPlaying());
    parent.Play(false);
    EXPECT_FALSE(sparks.IsPlaying());
}

TEST_F(ParticleTest, SimulationIsHeadlessAndTimeScaled) {
    ParticleSystem& ps = MakeEffect(10.0f, true, 5.0f);
    ps.Main().maxParticles = 15;
    runtime.StepSeconds(2.0f, Frame);
    EXPECT_EQ(ps.ParticleCount(), 15);  // 20 a second, capped
    EXPECT_EQ(ParticleSimulation::Get().LiveParticles(), 15);
    float t = ps.Time();
    Time::SetTimeScale(0.0f);
    runtime.StepSeconds(1.0f, Frame);
    EXPECT_FLOAT_EQ(ps.Time(), t);
    ps.Main().useUnscaledTime = true;
    runtime.StepSeconds(1.0f, Frame);
    EXPECT_NEAR(ps.Time(), t + 1.0f, Frame + 1e-3f);  // within a frame of real time
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(ps.GetRenderer()->WorldBounds().Size().SqrMagnitude() > 0.0f);
}

} // namespace
