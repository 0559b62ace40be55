/*
 * Drives coroutine routines hosted on a component and checks when they resume. A routine runs
 * inside StartRoutine up to its first wait, and later steps of the Runtime resume it once its wait
 * is over. Routines write to a log passed by reference, which has to stay alive as long as they
 * can resume.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Host : public Component {};

struct RoutineTest : ::testing::Test {
    Runtime runtime;
    // Members initialise in declaration order, and creating the object needs the runtime above it.
    GameObject& go = GameObject::Create("host");
    Host& host = go.AddComponent<Host>();
    std::vector<std::string> log;
};

Routine Ticker(std::vector<std::string>& log, int count) {
    for (int i = 0; i < count; ++i) {
        log.push_back("tick" + std::to_string(i));
        co_await NextFrame();
    }
    log.push_back("done");
}

Routine WaitThenMark(std::vector<std::string>& log, float seconds, bool realTime) {
    if (realTime) co_await WaitForSecondsRealtime(seconds);
    else co_await WaitForSeconds(seconds);
    log.push_back("waited");
}

Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer-start");
    co_await Ticker(log, 2);
    log.push_back("outer-end");
}

} // namespace

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    host.StartRoutine(Ticker(log, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"tick0"}));
    runtime.Step();
    EXPECT_EQ(log.back(), "tick1");
    runtime.Step();
    EXPECT_EQ(log.back(), "done");
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    RoutineHandle h = host.StartRoutine(Ticker(log, 100));
    host.SetEnabled(false);
    runtime.Step();
    EXPECT_TRUE(h.IsRunning());
    // tick0 came from the start and tick1 from the step taken while disabled.
    EXPECT_EQ(log.size(), 2u);
    go.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    go.SetActive(true);
    runtime.Step();
    // Switching the object back on does not revive a stopped routine, so the log stays at two
    // entries.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    Time::SetTimeScale(0.0001f);
    std::vector<std::string> scaled;
    host.StartRoutine(WaitThenMark(scaled, 0.5f, false));
    host.StartRoutine(WaitThenMark(log, 0.5f, true));
    // At this scale 0.6 s of real time is 0.00006 s of scaled time, far short of the 0.5 s wait.
    runtime.StepSeconds(0.6f);
    EXPECT_EQ(log, (std::vector<std::string>{"waited"}));
    EXPECT_TRUE(scaled.empty());
    Time::SetTimeScale(1.0f);
    runtime.StepSeconds(0.6f);
    EXPECT_EQ(scaled, (std::vector<std::string>{"waited"}));
}

TEST_F(RoutineTest, AwaitingANestedRoutineWaitsForItAndStopsWithTheParent) {
    host.StartRoutine(Outer(log));
    // Two frames finish the inner ticker; the others leave room for the outer routine to end and
    // show that nothing more is logged.
    runtime.StepFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "tick0", "tick1", "done", "outer-end"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    go.SetActive(false);
    RoutineHandle h = host.StartRoutine(Ticker(log, 1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, DelayedCallsRunOnTheirClockAndCanBeCancelled) {
    int fired = 0;
    DelayedCall::After(0.1f, [&] { ++fired; }, true);
    DelayedCall cancelled = DelayedCall::After(0.1f, [&] { fired += 10; }, true);
    cancelled.Cancel();
    runtime.StepSeconds(0.2f);
    EXPECT_EQ(fired, 1);
}
