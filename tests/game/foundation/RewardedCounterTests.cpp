// The daily caps of rewarded buttons against a fixed clock, and the ad access point while no facade is set.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "foundation/Ads.h"
#include "foundation/AdsContent.h"
#include "foundation/DailyRewardedCounter.h"
#include "foundation/OnlineTimeManager.h"
#include "foundation/RewardedCounterDataController.h"
#include "foundation/save/RewardedCounterPDB.h"
#include "support/LogLines.h"

namespace {

// The device clock is set by hand and starts at 2026-03-10 23:30 UTC, so the midnight that ends a
// period is exactly 30 minutes away in each test that leaves it alone.
class RewardedCounterTest : public ::testing::Test {
protected:
    engine::Runtime runtime;

    RewardedCounterTest() { SetNow(DateTime::FromUtc(2026, 3, 10, 23, 30)); }
    // The clock override is static and would outlive the fixture; handing over no value keeps the
    // fixed time out of tests that run later in the same process.
    ~RewardedCounterTest() override { OnlineTimeManager::SetDeviceUtcNowForTests(std::nullopt); }

    void SetNow(DateTime now) { OnlineTimeManager::SetDeviceUtcNowForTests(now); }

    /// A counter with its widget and both labels; the widget object starts as `active` says.
    struct Widget {
        RewardedCounterDataController* data = nullptr;
        DailyRewardedCounter* widget = nullptr;
        engine::ui::Text* countdown = nullptr;
        engine::ui::Text* uses = nullptr;
        int timeUps = 0;
    };
    // The object is created inactive and wired first: cap, then both labels, then the widget that
    // shows them. The returned pointers refer to scene components and own nothing.
    Widget Make(int maxCount, bool active = true) {
        Widget w;
        engine::GameObject& object = engine::GameObject::Create("Counter", false);
        w.data = &object.AddComponent<RewardedCounterDataController>();
        w.data->maxCount = maxCount;
        w.countdown = &engine::GameObject::Create("Countdown", &object.GetTransform()).AddComponent<engine::ui::Text>();
        w.uses = &engine::GameObject::Create("Uses", &object.GetTransform()).AddComponent<engine::ui::Text>();
        w.widget = &object.AddComponent<DailyRewardedCounter>();
        w.widget->counterText.Reset(w.countdown);
        w.widget->rewardedLeftText.Reset(w.uses);
        w.widget->doUseRewardedLeftText = true;
        // Enabling comes last because the widget fills its labels then: after Make(2) the uses
        // label reads "0/2" before any frame has run.
        if (active) object.SetActive(true);
        return w;
    }
};

// One full period: the first use starts it at 23:30, the second reaches the cap, and midnight
// raises timeUp once and clears both the count and the start time.
TEST_F(RewardedCounterTest, AnEnabledWidgetCountsDownToMidnightAndRefreshes) {
    Widget w = Make(2);
    int timeUps = 0;
    w.widget->timeUp.Subscribe([&] { ++timeUps; });
    EXPECT_FALSE(w.countdown->IsEnabled()) << "no period runs yet";
    EXPECT_EQ(w.uses->GetText(), "0/2");

    w.widget->RewardedClicked();
    runtime.Step();
    EXPECT_EQ(w.countdown->GetText(), "00:30:00");
    EXPECT_TRUE(w.countdown->IsEnabled());
    EXPECT_EQ(w.uses->GetText(), "1/2");
    // The second use makes it 2 of 2, so no reward is left, while the period keeps the start set
    // by the first.
    w.widget->RewardedClicked();
    EXPECT_FALSE(w.widget->IsRewardAvailable());
    EXPECT_EQ(w.data->countStartTime, DateTime::FromUtc(2026, 3, 10, 23, 30)) << "the second use keeps the start";

    SetNow(DateTime::FromUtc(2026, 3, 10, 23, 59, 58));
    // Stepping runs frames but does not move the device clock, so the label shows midnight minus
    // 23:59:58, two seconds, whatever the length of the step.
    runtime.StepSeconds(1.1f);
    EXPECT_EQ(w.countdown->GetText(), "00:00:02");
    EXPECT_EQ(timeUps, 0);
    // Midnight itself already counts as over: with zero time left the counter is refreshed, not
    // one tick later.
    SetNow(DateTime::FromUtc(2026, 3, 11, 0, 0, 0));
    runtime.StepSeconds(1.1f);
    EXPECT_EQ(timeUps, 1);
    EXPECT_EQ(w.data->usedCount, 0);
    EXPECT_TRUE(w.data->countStartTime.IsZero());
    EXPECT_EQ(w.uses->GetText(), "0/2");
    EXPECT_FALSE(w.countdown->IsEnabled());
    // The clock still stands at midnight here; more frames must not raise the event again for a
    // period that has ended.
    runtime.StepSeconds(3.0f);
    EXPECT_EQ(timeUps, 1) << "the countdown ended";
}

// While the widget is disabled, passing midnight does not refresh the counter; a full 24 hours
// after the first use does.
TEST_F(RewardedCounterTest, ADisabledWidgetRefreshesOnlyADayAfterTheFirstUse) {
    Widget w = Make(2);
    w.widget->RewardedClicked();
    w.widget->RewardedClicked();
    w.widget->GetGameObject().SetActive(false);
    // The first use was at 23:30:00 on the 10th. One second past midnight and 23:59:59 after the
    // use both keep the count of 2; exactly 24 hours after it gives 0, so the limit is inclusive.
    for (const auto& [now, count] : {std::pair{DateTime::FromUtc(2026, 3, 11, 0, 0, 1), 2},
                                     std::pair{DateTime::FromUtc(2026, 3, 11, 23, 29, 59), 2},
                                     std::pair{DateTime::FromUtc(2026, 3, 11, 23, 30, 0), 0}}) {
        SetNow(now);
        runtime.StepSeconds(1.1f);
        EXPECT_EQ(w.widget->GetCurrentCount(), count) << now.ToString();
    }
}

TEST_F(RewardedCounterTest, AWidgetNeverEnabledFetchesItsCounterWithoutTheDayRule) {
    engine::GameObject& object = engine::GameObject::Create("Counter", false);
    auto& data = object.AddComponent<RewardedCounterDataController>();
    data.maxCount = 1;
    data.usedCount = 1;
    data.countStartTime = DateTime::FromUtc(2026, 3, 1);  // long past: the day rule would reset it
    auto& widget = object.AddComponent<DailyRewardedCounter>();
    // The single use is taken, so the answer is no, although the start lies nine days back. This
    // check has to come before GetCurrentCount, which applies the day rule and could hide that
    // this call left usedCount alone.
    EXPECT_FALSE(widget.IsRewardAvailable());
    EXPECT_EQ(data.usedCount, 1);
    EXPECT_EQ(widget.GetCurrentCount(), 0) << "the count applies the day rule";
}

TEST_F(RewardedCounterTest, SavedNumbersArrivingAfterTheEnableStartTheCountdown) {
    // The save is read after the scene's widgets were enabled: the widget must pick the numbers up then.
    Widget w = Make(3);
    // The adapter joins the object that already holds the data controller and the enabled widget,
    // so the loaded numbers must reach a widget whose enabling is already past.
    RewardedCounterPDB& adapter = w.data->GetGameObject().AddComponent<RewardedCounterPDB>();
    adapter.Initialize();
    PDRewardedCounter record;
    record.useCount = 3;
    record.countStartTime = DateTime::FromUtc(2026, 3, 10, 22, 0).ToPacked();
    adapter.LoadFromData(record);
    runtime.Step();
    EXPECT_EQ(w.uses->GetText(), "3/3");
    EXPECT_TRUE(w.countdown->IsEnabled());
    // The remaining time runs from now to the next midnight: a start at 22:00 still gives 30
    // minutes at 23:30.
    EXPECT_EQ(w.countdown->GetText(), "00:30:00");

    // A record two days old is refreshed at once.
    record.countStartTime = DateTime::FromUtc(2026, 3, 8, 22, 0).ToPacked();
    adapter.LoadFromData(record);
    // No frame is stepped between loading and these checks, so the refresh has to happen inside
    // LoadFromData.
    EXPECT_EQ(w.data->usedCount, 0);
    EXPECT_EQ(w.uses->GetText(), "0/3");
}

// Without a widget nothing drives the controller, so the test calls each step itself.
TEST_F(RewardedCounterTest, TheDataControllerAloneKeepsItsCapAndTexts) {
    RewardedCounterDataController& data =
        engine::GameObject::Create("Counter").AddComponent<RewardedCounterDataController>();
    data.maxCount = 2;
    data.IncreaseUse();
    EXPECT_EQ(data.GetCurrentUsageText(), "1/2");
    // The target is the midnight after the first use, here 00:00 on the 11th, and not 24 hours
    // after 23:30.
    EXPECT_EQ(data.GetTargetTime(), DateTime::FromUtc(2026, 3, 11));
    SetNow(DateTime::FromUtc(2026, 3, 10, 23, 52, 51));
    // From 23:52:51 to midnight is 7 minutes and 9 seconds.
    EXPECT_EQ(data.UpdateAndGetRemainingTimeText(), "00:07:09");
    data.IncreaseUse();
    data.ManageRemainingTimeIfRewardedIsNotAvailable();
    EXPECT_EQ(data.usedCount, 2) << "before midnight nothing changes";
    SetNow(DateTime::FromUtc(2026, 3, 11, 0, 0, 1));
    data.ManageRemainingTimeIfRewardedIsNotAvailable();
    EXPECT_EQ(data.usedCount, 0);
    EXPECT_TRUE(data.IsRewardedAvailable());
}

TEST(AdsAccessPoint, WithoutAFacadeARewardedRequestFailsCleanlyAndGrantsNothing) {
    engine::Runtime runtime;
    testsupport::LogLines log;
    int rewarded = 0;
    std::string failure;
    Ads::Current().ShowRewarded([&] { ++rewarded; }, [&](const std::string& text) { failure = text; });
    // The failure callback may be null; the request is still refused and logged.
    Ads::Current().ShowRewarded([&] { ++rewarded; }, nullptr);
    Ads::Current().ShowInterstitial();
    Ads::Current().CallBanner();
    Ads::Current().HideBanner();
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(failure, Ads::NotSetText);
    // One line for each of the five calls above: two rewarded requests, the interstitial, and
    // showing and hiding the banner.
    EXPECT_EQ(log.Count("refused: ad manager not set"), 5);
}

TEST(AdsContentFile, NamesTwiceAndMissingCountersAreErrors) {
    // Returns an empty text on success and otherwise the first error, which relies on a failed
    // Read having added at least one. The other settings are the same in each call, so a different
    // result comes from the counter list.
    const auto read = [](const std::string& counters, AdsContent& out) {
        std::vector<std::string> errors;
        const auto json = engine::OrderedJson::parse(
            R"({"autoInterstitial": true, "banner": false, "interstitialTimeThreshold": 60, "interstitialTimer": 30,)"
            R"("addToInterstitialTimerAfterRewardedWatched": 10, "rewardedCounters": [)" + counters + "]}");
        const bool ok = AdsContent::Read(json, "ads.json", out, errors);
        return ok ? std::string() : errors.front();
    };
    AdsContent content;
    EXPECT_EQ(read(R"({"name": "shopCoins", "maxCount": 2})", content), "");
    EXPECT_EQ(content.MaxCount("shopCoins"), 2);
    testsupport::LogLines log;
    // This still asks the content read above. A name without an entry gets a cap of 0, which
    // grants nothing, and the log names it.
    EXPECT_EQ(content.MaxCount("chest"), 0) << "an unknown counter stays closed";
    EXPECT_TRUE(log.Contains("no daily cap for the rewarded counter \"chest\""));
    EXPECT_NE(read(R"({"name": "a", "maxCount": 2}, {"name": "a", "maxCount": 3})", content).find("named twice"),
              std::string::npos);
    // An empty list is an error too, and the message names the field.
    EXPECT_NE(read("", content).find("rewardedCounters"), std::string::npos);
    // A cap must be above zero; 0 is refused when the file is read.
    EXPECT_NE(read(R"({"name": "a", "maxCount": 0})", content).find("maxCount"), std::string::npos);
}

} // namespace
