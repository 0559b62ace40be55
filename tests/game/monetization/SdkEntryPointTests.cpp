// The game's ways into the services SDK once it has started: ads through the mediation module, analytics through
// both analytics modules, the foundation's access point, and the social service's hide callback.
#include <cmath>

#include "SdkTestScene.h"
#include "engine/core/Time.h"
#include "engine/debug/ImmediateGui.h"
#include "engine/services/LocalMediationService.h"
#include "engine/services/RecordingSocialService.h"
#include "foundation/ServicesSdk.h"
#include "monetization/sdk/PexilDemoScript.h"
#include "monetization/sdk/PexilEventAnalyticsModule.h"
#include "monetization/sdk/PexilMediationModule.h"
#include "support/LogLines.h"

using engine::services::AdScript;

namespace {

/// What one ad request heard back.
struct Answer {
    // Counted rather than kept as a flag, so that a second success for the same request shows up.
    int successes = 0;
    std::vector<std::string> failures;
    // The callback holds a pointer to this Answer. The Answer must therefore stay alive and in
    // place until the request can no longer call back; a copy would not receive the replies.
    IServicesSdk::SuccessAction Success() {
        return [this] { ++successes; };
    }
    IServicesSdk::FailAction Failure() {
        return [this](const std::string& text) { failures.push_back(text); };
    }
    // Counts both outcomes, so a wait for Count() > 0 ends on a failure as well as on a success.
    int Count() const { return successes + static_cast<int>(failures.size()); }
};

} // namespace

// Adds to the shared scene what the ad tests need: access to the local mediation service's
// scripts, and the two-step flow of asking for an ad and then showing it.
class SdkEntryPointTest : public SdkTestScene {
protected:
    // Casts to a reference, so a scene running some other mediation service ends the test with
    // std::bad_cast instead of going on with a null pointer.
    engine::services::LocalMediationService& Mediation() {
        return dynamic_cast<engine::services::LocalMediationService&>(Services().Mediation());
    }
    /// Asks for a rewarded ad and, once one is there, shows it; runs until the show is answered.
    void WatchRewarded(Answer& load, Answer& show) {
        Core().MEDIATION_HasRewarded(load.Success(), load.Failure());
        Run(60, [&load] { return load.Count() > 0; });
        // When the load failed there is nothing to show: the show's Answer stays empty and the
        // wait below simply runs to its limit. That is why the "no ad to load" case expects no
        // successes and no failure for the show.
        if (load.successes == 1) Core().MEDIATION_ShowRewarded(show.Success(), show.Failure());
        Run(120, [&show] { return show.Count() > 0; });
    }
};

TEST_F(SdkEntryPointTest, ARewardedAdEndsInItsRewardOrInAFailureThatSaysWhy) {
    // One scripted ad and what both steps must report. A null failure text means that the step
    // must not fail at all.
    struct Case {
        const char* name;
        AdScript script;
        int loaded;          // the readiness query's successes
        const char* loadFailure;
        int rewarded;        // the show's successes
        const char* showFailure;
    };
    const Case cases[] = {
        {"watched to the end", AdScript::Ready, 1, nullptr, 1, nullptr},
        {"closed before the reward", AdScript::ClosedBeforeReward, 1, nullptr, 0, PexilMediationModule::FailSafeText},
        {"show fails", AdScript::ShowFailure, 1, nullptr, 0, "DisplayFailed : The ad could not be shown (scripted)"},
        {"no ad to load", AdScript::LoadFailure, 0, "NoFill : No ad to show (scripted)", 0, nullptr},
    };
    // One start-up serves all cases, so each ad also has to leave the module ready for the next
    // request.
    Start();
    ASSERT_TRUE(gameLoaded);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the request, because the script decides how the load ends as well as the
        // show.
        Mediation().Options().rewarded = c.script;
        Answer load, show;
        WatchRewarded(load, show);
        EXPECT_EQ(load.successes, c.loaded);
        // A null text becomes an empty list, so the comparison also rejects an unexpected failure.
        // A text becomes a list of one, which rejects the same failure reported twice.
        EXPECT_EQ(load.failures, c.loadFailure ? std::vector<std::string>{c.loadFailure} : std::vector<std::string>{});
        EXPECT_EQ(show.successes, c.rewarded);
        EXPECT_EQ(show.failures, c.showFailure ? std::vector<std::string>{c.showFailure} : std::vector<std::string>{});
        // Keeps running after the answers so that a late second callback would be counted. Load
        // and show may answer once each, hence at most 2; both Answers are still alive while this
        // runs.
        RunSeconds(1.0f);
        EXPECT_LE(load.Count() + show.Count(), 2) << "every caller hears back once";
    }
    // A watched ad's revenue reached attribution.
    EXPECT_GE(Calls().Count("attribution", "LogAdRevenue"), 1);
}

// Raises the service's events by hand instead of using a script, since the order in which they
// arrive is what is tested.
TEST_F(SdkEntryPointTest, ARewardArrivingJustAfterTheAdClosedStillCounts) {
    Start();
    Answer load, show;
    Core().MEDIATION_HasRewarded(load.Success(), load.Failure());
    Run(60, [&load] { return load.Count() > 0; });
    Core().MEDIATION_ShowRewarded(show.Success(), show.Failure());
    // Some services report "hidden" first and the reward a moment later.
    auto& events = Services().Mediation().rewarded;
    // No frame runs between the two events. The module must not fail the show as soon as it hears
    // "hidden", or the reward that follows would come too late.
    events.hidden.Raise("", {});
    events.rewardReceived.Raise("", {1, "reward"}, {});
    // Gives a delayed failure time to arrive: the reward must also cancel the answer meant for an
    // ad closed early.
    RunSeconds(1.0f);
    EXPECT_EQ(show.successes, 1);
    EXPECT_TRUE(show.failures.empty());
}

// Covers three ways a caller could wait forever: its request is replaced, it shows too early, or
// the service stays silent.
TEST_F(SdkEntryPointTest, NoAdCallerIsLeftWithoutAnAnswer) {
    Start();
    // A second query while the first is loading: the first hears it was replaced, the second gets the ad.
    Answer first, second;
    Core().MEDIATION_HasRewarded(first.Success(), first.Failure());
    // Asked without running a frame in between, so the first query is still open when this one
    // replaces it.
    Core().MEDIATION_HasRewarded(second.Success(), second.Failure());
    Run(60, [&second] { return second.Count() > 0; });
    EXPECT_EQ(first.failures, std::vector<std::string>{PexilMediationModule::SupersededText});
    EXPECT_EQ(first.successes, 0);
    EXPECT_EQ(second.successes, 1);

    // Showing without a loaded ad fails at once.
    Answer early;
    Core().MEDIATION_ShowInterstitial(early.Success(), early.Failure());
    // Checked without running a frame, so the failure has to come from inside the call. It stops
    // the test on a wrong count because the next line reads the first entry.
    ASSERT_EQ(early.failures.size(), 1u);
    EXPECT_NE(early.failures[0].find("you must invoke HasInterstitial first!"), std::string::npos);

    // A load the service never answers fails after the module's time limit.
    Mediation().Options().interstitial = AdScript::NeverAnswers;
    // Shortened before the request is made, so the test can outlast the limit in under a second.
    Module<PexilMediationModule>().loadTimeoutSeconds = 0.5f;
    Answer silent;
    Core().MEDIATION_HasInterstitial(silent.Success(), silent.Failure());
    // At 0.3 s the 0.5 s limit has not passed, so nothing may be heard yet. The next run brings
    // the total to 0.8 s, and exactly one time-out failure is due.
    RunSeconds(0.3f);
    EXPECT_EQ(silent.Count(), 0);
    RunSeconds(0.5f);
    EXPECT_EQ(silent.failures, std::vector<std::string>{PexilMediationModule::TimedOutText});
}

// Drawing is checked through the labels of the last gui pass, so frames have to run after each
// change before it can be seen.
TEST_F(SdkEntryPointTest, AnInterstitialAndTheBannerAreDrawnOverTheGame) {
    Start();
    Answer load, show;
    Core().MEDIATION_ShowBanner();
    Core().MEDIATION_HasInterstitial(load.Success(), load.Failure());
    Run(60, [&load] { return load.Count() > 0; });
    Core().MEDIATION_ShowInterstitial(show.Success(), show.Failure());
    // Long enough for a pass to be drawn, short enough that the interstitial has not closed itself
    // yet.
    RunSeconds(0.1f);
    // Copies the labels out, so the list stays as it was while further frames draw new passes.
    auto texts = [] {
        std::vector<std::string> out;
        for (const auto& e : engine::ImmediateGui::Get().LastPass()) out.push_back(e.text);
        return out;
    };
    auto shown = texts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Test interstitial"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Test banner"), shown.end());
    Run(120, [&show] { return show.Count() > 0; });
    EXPECT_EQ(show.successes, 1);  // closed by itself
    Core().MEDIATION_DestroyBanner();
    // The last pass still holds the banner until a new one is drawn, so the check needs this run
    // first.
    RunSeconds(0.1f);
    shown = texts();
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "Test banner"), shown.end());
}

TEST_F(SdkEntryPointTest, CustomEventsReachBothAnalyticsModulesInRegistrationOrder) {
    Start();
    // A module that is not ready drops events, and the call indexes below would then be wrong.
    ASSERT_TRUE(Module<PexilEventAnalyticsModule>().IsInitialized());
    // Removes the calls made during start-up, so that index 0 is the first custom event.
    Calls().Clear();
    Core().ANALYTICS_CustomEvent("a b:c-d", NAN);
    Core().ANALYTICS_CustomEvent("RewardedAdShown", 2.5f);
    Core().ANALYTICS_LevelStart(3);

    const auto& calls = Calls().Calls();
    // Three events through two modules make six calls: 0 and 1 for the first event, 2 and 3 for
    // the second, 4 and 5 for the level start. The test stops on another count because it reads by
    // index.
    ASSERT_EQ(calls.size(), 6u);
    // The event-analytics module registered first: its call comes first each time.
    EXPECT_EQ(calls[0].service, "eventAnalytics");
    // Space, colon and hyphen each become an underscore for this service, while the design
    // analytics call below keeps the name as given.
    EXPECT_EQ(std::get<std::string>(*calls[0].Param("event")), "a_b_c_d");
    // NaN is unequal even to itself, so it is tested with isnan instead of being compared.
    EXPECT_TRUE(std::isnan(std::get<double>(*calls[0].Param("value"))));
    EXPECT_EQ(calls[1].service, "designAnalytics");
    EXPECT_EQ(std::get<std::string>(*calls[1].Param("event")), "a b:c-d");
    EXPECT_EQ(calls[1].Param("value"), nullptr);  // NaN: a design event without a value
    // 2.5 has an exact float form, so widening it to double changes nothing.
    EXPECT_DOUBLE_EQ(std::get<double>(*calls[2].Param("value")), 2.5);
    EXPECT_DOUBLE_EQ(std::get<double>(*calls[3].Param("value")), 2.5);
    EXPECT_EQ(std::get<std::string>(*calls[4].Param("event")), "pexil_level_start");
    // This module passes the level as text, not as a number.
    EXPECT_EQ(std::get<std::string>(*calls[4].Param("level")), "3");
    EXPECT_EQ(std::get<std::string>(*calls[5].Param("progression")), "3");
    // JSON has no way to write NaN, and this call carries one; the log line must not turn it into
    // a null.
    EXPECT_EQ(engine::services::ServiceCallLog::ToJsonLine(calls[0]).find("null"), std::string::npos);

    // Parameters of the kinds the service takes go through; the others are left out.
    Calls().Clear();
    // One parameter of each kind: a text, an integer, a boolean and an empty value. The event name
    // is cleaned here as well, from "shop open" to "shop_open".
    Core().ANALYTICS_CustomEvent("shop open", PexilParameters{{"tab", std::string("gems")}, {"count", 3},
                                                                {"first", true}, {"odd", std::monostate{}}});
    // The next line takes the first match, so the test stops here if there is none.
    ASSERT_EQ(Calls().Count("eventAnalytics", "LogEvent"), 1);
    const auto* event = Calls().CallsOf("eventAnalytics", "LogEvent")[0];
    EXPECT_EQ(std::get<std::string>(*event->Param("event")), "shop_open");
    EXPECT_EQ(std::get<std::int64_t>(*event->Param("count")), 3);
    // Booleans arrive as the text "True", not as a boolean value.
    EXPECT_EQ(std::get<std::string>(*event->Param("first")), "True");
    EXPECT_EQ(event->Param("odd"), nullptr);
}

TEST_F(SdkEntryPointTest, EventAnalyticsDropsEventsUntilItsServiceIsReady) {
    // Has to be set before Start, when the service is created and asked for its state.
    content.services.localEventAnalyticsDependencies = engine::services::DependencyStatus::UnavailableMissing;
    testsupport::LogLines log;
    Start();
    // A module that fails to start must not keep the game scene from loading.
    ASSERT_TRUE(gameLoaded);
    EXPECT_TRUE(log.Contains("PexilEventAnalyticsModule.InitializeAsync end with error!"));
    Calls().Clear();
    Core().ANALYTICS_CustomEvent("RewardedAdShown", NAN);
    // Without a method name this counts every call to the service, so no other method may have
    // been used either.
    EXPECT_EQ(Calls().Count("eventAnalytics"), 0);
    EXPECT_EQ(Calls().Count("designAnalytics", "AddDesignEvent"), 1);  // sent whatever its state
}

// Uses one access point reference throughout: first while it has no core, then after it was given
// one.
TEST_F(SdkEntryPointTest, TheFoundationsAccessPointForwardsToTheCoreOrRefusesCleanly) {
    ServicesSdk& access = ServicesSdk::Current();
    Answer refused;
    {
        // This block limits the log capture to the refused call. The caller must get both the log
        // line and, as checked after the block, a failure callback.
        testsupport::LogLines log;
        access.MEDIATION_HasRewarded(refused.Success(), refused.Failure());
        EXPECT_TRUE(log.Contains("MEDIATION_HasRewarded refused"));
    }
    EXPECT_EQ(refused.failures, std::vector<std::string>{ServicesSdk::NotSetText});

    Start();
    // From here on the calls are forwarded. The access point is given a pointer, so the core must
    // live as long as it is used this way.
    access.Set(&Core());
    Answer load;
    access.MEDIATION_HasRewarded(load.Success(), load.Failure());
    Run(60, [&load] { return load.Count() > 0; });
    EXPECT_EQ(load.successes, 1);
    access.ANALYTICS_CustomEvent("InterstitalAdShown", NAN);
    // The core's own count shows that the event passed through it.
    EXPECT_EQ(Core().Report()["customEvents"], 1);
}

TEST_F(SdkEntryPointTest, TheSocialServicesScreensPauseTheGameAndGiveBackItsTimeScale) {
    Start();
    auto& social = dynamic_cast<engine::services::RecordingSocialService&>(Services().Social());
    // A value other than 1 is needed: code that always went back to normal speed would otherwise
    // pass.
    engine::Time::SetTimeScale(0.0001f);  // a menu is open
    social.SimulateGameShown(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    social.SimulateGameShown(true);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0001f);
    // The time scale is shared by everything in the process, so it is put back for the tests that
    // follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SdkEntryPointTest, TheTestScreenShowsARewardedAdThroughTheCore) {
    Start();
    engine::GameObject::Create("TestScreen").AddComponent<PexilDemoScript>();
    testsupport::LogLines log;
    // The screen needs a pass to draw its buttons before one can be clicked by its label.
    RunSeconds(0.05f);
    engine::ImmediateGui::Get().Click("Show Rewarded");
    // The script reports its result only through the log here, so the wait watches for that line.
    Run(120, [&log] { return log.Contains("a rewarded ad was available"); });
    EXPECT_TRUE(log.Contains("PexilDemoScript: Show Rewarded clicked"));
    EXPECT_TRUE(log.Contains("PexilDemoScript: a rewarded ad was available")) << log.All();

    // In the editor the core answers at once.
    engine::Application::SetEditor(true);
    // Drops the rewarded ad's lines, so the check below can only be met by the new click.
    log.Clear();
    engine::ImmediateGui::Get().Click("Show Interstitial");
    // Much shorter than the wait for the rewarded ad: no service has to load or play anything in
    // the editor.
    RunSeconds(0.05f);
    EXPECT_TRUE(log.Contains("PexilDemoScript: an interstitial ad was available")) << log.All();
}
