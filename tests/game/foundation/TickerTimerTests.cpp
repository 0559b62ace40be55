/*
 * Drives small time counters by hand: the tests pass in elapsed seconds and check on which call a
 * tick or completion comes out. The tickers start again from zero after a tick, while Timer counts
 * down, fires OnCompleted and reloads. The background test needs a Runtime because time away is
 * measured on the game clock, not passed to Tick(). A wrapping index is checked at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/random/Random.h"
#include "foundation/IndexCounter.h"
#include "foundation/Ticker.h"
#include "foundation/TickerRandomized.h"
#include "foundation/Timer.h"

TEST(Ticker, TicksOncePerIntervalAndDropsTheRest) {
    struct Row { float frequency; std::vector<float> steps; std::vector<bool> ticks; };
    // In the first row the 0.05 after the long step must not tick; a kept remainder of 0.15 would
    // have made 0.2 and ticked.
    const Row rows[] = {
        {0.1f, {0.25f, 0.05f, 0.05f}, {true, false, true}},  // 0.15 beyond the interval is dropped
        {0.1f, {0.04f, 0.04f, 0.04f}, {false, false, true}},
        {0.0f, {0.0f, 0.01f, 0.0f}, {true, true, true}},
    };
    for (const Row& r : rows) {
        Ticker ticker(r.frequency);
        for (size_t i = 0; i < r.steps.size(); ++i) {
            EXPECT_EQ(ticker.Tick(r.steps[i]), r.ticks[i]) << "frequency " << r.frequency << " step " << i;
        }
    }
    Ticker ticker;
    EXPECT_FLOAT_EQ(ticker.frequency, 0.1f);
    ticker.Tick(0.05f);
    // Without the reset, 0.05 + 0.06 would pass 0.1 and tick.
    ticker.ResetTimer();
    EXPECT_FALSE(ticker.Tick(0.06f));
}

TEST(TickerRandomized, DrawsEachIntervalFromItsRange) {
    engine::Random::InitState(8);
    TickerRandomized ticker;
    ticker.SetFrequencyRange({0.5f, 1.0f});
    for (int round = 0; round < 20; ++round) {
        // Read before ticking, since a tick draws the next interval.
        float interval = ticker.nextTick;
        EXPECT_TRUE(interval >= 0.5f && interval <= 1.0f);
        EXPECT_FALSE(ticker.Tick(interval * 0.5f));
        // The extra 1e-4 carries the sum of the two halves past the interval despite rounding.
        EXPECT_TRUE(ticker.Tick(interval * 0.5f + 1e-4f));
        EXPECT_FLOAT_EQ(ticker.timer, 0.0f);
    }
}

TEST(Timer, CompletesOnceAndReloads) {
    Timer timer(10.0f);
    int completed = 0;
    timer.OnCompleted.Subscribe([&] { ++completed; });
    EXPECT_TRUE(timer.Tick(10.0f));
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(timer.countdownTimer, 10.0f);
    EXPECT_FALSE(timer.Tick(9.0f));
    EXPECT_EQ(timer.GetRemainingTimeMinSecFormat(), "0Min 1Sec");
    // 125.7 is 2 * 60 + 5.7, and the seconds are cut to 5, not rounded to 6.
    timer.countdownTimer = 125.7f;
    EXPECT_EQ(timer.GetRemainingTimeMinSecFormat(), "2Min 5Sec");
}

class BackgroundTimerTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
};

TEST_F(BackgroundTimerTest, TimeAwayCountsAgainstTheCountdown) {
    struct Row { int framesAway; bool completesOnReturn; float leftAfterReturn; bool completesAtNextTick; };
    // Frames of 0.25 s keep the game time exact.
    const Row rows[] = {
        {20, true, 10.0f, false},   // 5 s away with 5 s left: completes on return, reloaded
        {32, false, -3.0f, true},   // 8 s away: holds -3 s and completes at the next tick
        {8, false, 3.0f, false},    // 2 s away
    };
    for (const Row& r : rows) {
        Timer timer(10.0f);
        timer.countdownTimer = 5.0f;
        int completed = 0;
        timer.OnCompleted.Subscribe([&] { ++completed; });
        // This frame falls before BeginBackgroundTimer() and must not count: 20 frames away take
        // exactly 5 s off.
        runtime.Step(0.25f);
        timer.BeginBackgroundTimer();
        runtime.StepFrames(r.framesAway, 0.25f);
        EXPECT_EQ(timer.EndBackgroundTimer(), r.completesOnReturn) << r.framesAway;
        EXPECT_FLOAT_EQ(timer.countdownTimer, r.leftAfterReturn) << r.framesAway;
        EXPECT_EQ(timer.Tick(0.25f), r.completesAtNextTick) << r.framesAway;
        // Never a second completion for the same countdown.
        EXPECT_EQ(completed, (r.completesOnReturn || r.completesAtNextTick) ? 1 : 0) << r.framesAway;
    }
}

TEST(IndexCounter, WrapsBothWays) {
    EXPECT_EQ(IndexCounter(3, 2).IncreaseIndex(), 0);
    // Stepping down from 0 lands on 2, the last of three, not on -1.
    EXPECT_EQ(IndexCounter(3, 0).DecreaseIndex(), 2);
    EXPECT_EQ(IndexCounter(3, 1).IncreaseIndex(), 2);
    EXPECT_EQ(IndexCounter(3, 1).DecreaseIndex(), 0);
}
