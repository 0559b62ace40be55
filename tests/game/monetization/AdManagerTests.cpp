// The ad facade over a scripted SDK: the rewarded and interstitial chains, the countdown and the ad removal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "foundation/Ads.h"
#include "foundation/IServicesSdk.h"
#include "foundation/SaveManager.h"
#include "foundation/ServicesSdk.h"
#include "monetization/AdManager.h"
#include "support/SaveTestEnvironment.h"

namespace {

/// An SDK whose answers are held until the test releases them, and that records what it was asked.
class ScriptedSdk : public IServicesSdk {
public:
    // Decides the outcome of both Has calls; the flag below does the same for both Show calls. A
    // test can so break a chain at the load or at the show.
    bool loadSucceeds = true;
    bool showSucceeds = true;
    // Keeps the mediation calls in the order they were made, while analytics go into their own
    // list so they don't disturb comparisons of a chain.
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, float>> events;

    void MEDIATION_ShowBanner() override { calls.push_back("ShowBanner"); }
    void MEDIATION_DestroyBanner() override { calls.push_back("DestroyBanner"); }
    void MEDIATION_HasInterstitial(SuccessAction onSuccess, FailAction onFail) override {
        Answer("HasInterstitial", loadSucceeds, std::move(onSuccess), std::move(onFail));
    }
    void MEDIATION_ShowInterstitial(SuccessAction onSuccess, FailAction onFail) override {
        Answer("ShowInterstitial", showSucceeds, std::move(onSuccess), std::move(onFail));
    }
    void MEDIATION_HasRewarded(SuccessAction onSuccess, FailAction onFail) override {
        Answer("HasRewarded", loadSucceeds, std::move(onSuccess), std::move(onFail));
    }
    void MEDIATION_ShowRewarded(SuccessAction onSuccess, FailAction onFail) override {
        Answer("ShowRewarded", showSucceeds, std::move(onSuccess), std::move(onFail));
    }
    void ANALYTICS_CustomEvent(const std::string& key, float value) override { events.emplace_back(key, value); }

private:
    // Answers inside the call itself, so a whole load-and-show chain has finished when the request
    // returns. The name is recorded before the callback runs; otherwise the Show made from within
    // a Has callback would be listed first. At most one callback runs, and an empty one is
    // skipped.
    void Answer(const char* call, bool ok, SuccessAction onSuccess, FailAction onFail) {
        calls.push_back(call);
        if (ok && onSuccess) onSuccess();
        if (!ok && onFail) onFail("scripted failure");
    }
};

// Sets up the ad manager over the scripted SDK, with an interstitial countdown of 10 seconds that
// is reset to 100 after a view.
class AdManagerTest : public ::testing::Test {
protected:
    testsupport::SaveTestEnvironment env;
    engine::Runtime runtime;
    ScriptedSdk sdk;
    AdManager* ads = nullptr;
    SaveManager* save = nullptr;

    AdManagerTest() {
        // The SDK has to be in place before the manager's first frame, which already makes calls
        // to it.
        ServicesSdk::Current().Set(&sdk);
        save = &engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        save->SetPassPhrase(testsupport::SaveTestEnvironment::PassPhrase);
        ads = &engine::GameObject::Create("AdManager").AddComponent<AdManager>();
        ads->banner = true;
        ads->autoIntersititial = true;
        ads->interstitialTimeThreshold = 100.0f;
        ads->interstitialTimer = 10.0f;
        ads->addToIntersititalTimerAfterRewardedWatched = 30.0f;
        Ads::Current().Set(ads);
        // Lets the first frame do its preloading and banner call, then forgets those calls so that
        // each test starts from an empty list.
        runtime.Step();
        sdk.calls.clear();
    }
    // The SDK is destroyed before the runtime, as members go in reverse order. Taking it out of
    // the shared slot first keeps objects that go with the runtime from finding a dead pointer
    // there.
    ~AdManagerTest() override { ServicesSdk::Current().Clear(&sdk); }
};

// Follows one view to its reward, then breaks the chain at the show and at the load. The two
// failures differ: only the first reaches the caller.
TEST_F(AdManagerTest, ARewardedViewGrantsThenReportsAndPushesTheInterstitialBack) {
    std::vector<std::string> order;
    std::string failure;
    ads->interstitialTimer = -1.0f;  // stopped at or below zero
    Ads::Current().ShowRewarded([&] { order.push_back("reward"); }, [&](const std::string& t) { failure = t; });
    EXPECT_EQ(order, std::vector<std::string>{"reward"});
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"HasRewarded", "ShowRewarded"}));
    ASSERT_EQ(sdk.events.size(), 1u);
    EXPECT_EQ(sdk.events[0].first, AdManager::RewardedShownEvent);
    // NaN is unequal to everything, itself included, so this needs isnan and not a comparison.
    EXPECT_TRUE(std::isnan(sdk.events[0].second));
    // The bonus is added to the timer as it stands: -1 + 30 = 29.
    EXPECT_FLOAT_EQ(ads->interstitialTimer, 29.0f) << "the bonus restarts a stopped countdown";

    // A show that ends without reward tells the caller why; a failed load tells nobody.
    sdk.showSucceeds = false;
    Ads::Current().ShowRewarded([&] { order.push_back("reward"); }, [&](const std::string& t) { failure = t; });
    EXPECT_EQ(failure, "scripted failure");
    sdk.loadSucceeds = false;
    // Emptied first, so that the text of the failed show can't be mistaken for a report of the
    // failed load.
    failure.clear();
    Ads::Current().ShowRewarded([&] { order.push_back("reward"); }, [&](const std::string& t) { failure = t; });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(sdk.events.size(), 1u);
}

TEST_F(AdManagerTest, TheCountdownShowsOneInterstitialAndStopsAtZero) {
    ads->interstitialTimer = 0.5f;
    ads->ShowInterstitial();
    EXPECT_TRUE(sdk.calls.empty()) << "a request while the countdown runs does nothing";
    sdk.loadSucceeds = false;
    // Passes the 0.5 seconds left, so the countdown makes its request by itself. The load fails,
    // hence no Show in the list, and the timer is not set back to 100.
    runtime.StepSeconds(1.0f);
    EXPECT_EQ(sdk.calls, std::vector<std::string>{"HasInterstitial"});
    EXPECT_LE(ads->interstitialTimer, 0.0f);
    runtime.StepSeconds(1.0f);
    EXPECT_EQ(sdk.calls.size(), 1u) << "a stopped countdown asks no more";

    sdk.loadSucceeds = true;
    // With the countdown stopped, a direct request is let through. Only a view that was really
    // shown restarts the timer.
    ads->ShowInterstitial();
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"HasInterstitial", "HasInterstitial", "ShowInterstitial"}));
    EXPECT_FLOAT_EQ(ads->interstitialTimer, 100.0f);
    ASSERT_EQ(sdk.events.size(), 1u);
    EXPECT_EQ(sdk.events[0].first, AdManager::InterstitialShownEvent);

    // A menu's slowed time holds the countdown.
    engine::Time::SetTimeScale(0.0001f);
    // Five seconds at this scale are 0.0005 seconds of game time, well inside the tolerance of
    // 0.01 below.
    runtime.StepSeconds(5.0f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(ads->interstitialTimer, 100.0f, 0.01f);
}

TEST_F(AdManagerTest, WithTheAdRemovalRewardsComeAtOnceAndNothingElseShows) {
    save->state.noAdsPurchased = true;
    int rewarded = 0;
    // At zero a request would normally go out, so the missing interstitial below is due to the
    // purchase and not to a running countdown.
    ads->interstitialTimer = 0.0f;
    Ads::Current().ShowRewarded([&] { ++rewarded; }, nullptr);
    EXPECT_EQ(rewarded, 1);
    Ads::Current().ShowInterstitial();
    Ads::Current().CallBanner();
    Ads::Current().HideBanner();
    // Hiding still reaches the SDK, so a banner already on screen can be taken down; the reward
    // came without any call.
    EXPECT_EQ(sdk.calls, std::vector<std::string>{"DestroyBanner"});
    EXPECT_TRUE(sdk.events.empty());
    // No ad was watched, so the bonus of 30 is not added either.
    EXPECT_FLOAT_EQ(ads->interstitialTimer, 0.0f);
}

TEST_F(AdManagerTest, TheFirstFramePreloadsAndShowsTheBanner) {
    // The fixture's manager has had its first frame and its calls were cleared, so the calls
    // listed below come from this one.
    AdManager& fresh = engine::GameObject::Create("SecondAds").AddComponent<AdManager>();
    fresh.banner = true;
    runtime.Step();
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"HasInterstitial", "HasRewarded", "ShowBanner"}));
    // This is the manager registered with the facade. The new one was never registered, so the
    // slot must be empty once the removal has taken effect.
    engine::GameObject::Destroy(&ads->GetGameObject());
    runtime.Step();
    EXPECT_FALSE(Ads::Current().IsSet()) << "a facade that goes withdraws itself";
}

} // namespace
