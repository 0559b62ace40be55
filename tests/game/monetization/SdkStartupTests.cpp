// The services SDK's start-up as the first scene runs it: the five phases, the consent answers, and that nothing
// a service does (or fails to do) keeps the game scene from loading.
#include <algorithm>
#include <cmath>

#include "SdkTestScene.h"
#include "engine/debug/ImmediateGui.h"
#include "engine/services/LocalConsentService.h"
#include "monetization/sdk/PexilConsentModule.h"
#include "monetization/sdk/PexilAttributionModule.h"
#include "monetization/sdk/PexilDesignAnalyticsModule.h"
#include "monetization/sdk/PexilEventAnalyticsModule.h"
#include "monetization/sdk/PexilMediationModule.h"
#include "monetization/sdk/PexilSocialModule.h"
#include "support/LogLines.h"

using engine::services::AdScript;
using engine::services::ConsentAnswer;
using engine::services::ServiceValue;

namespace {

// Gives false for a null call or an absent parameter, so an expected false also matches a call
// without that parameter. A parameter of another type throws std::bad_variant_access.
bool BoolParam(const engine::services::ServiceCall* call, const char* name) {
    const ServiceValue* value = call ? call->Param(name) : nullptr;
    return value && std::get<bool>(*value);
}

} // namespace

// Checks the same start-up from several sides: the events as subscribers hear them, the core's
// list of phases, its log lines and its report. A change to the order of the phases has to be made
// in all of them.
TEST_F(SdkTestScene, TheFivePhasesRunInOrderWithTheirEventsAndThenTheGameSceneLoads) {
    testsupport::LogLines log;
    std::vector<std::string> heard;
    Pexil& core = Core();
    // Sixteen events are listened to but only fourteen are expected. The two Att popup events are
    // included so that raising one would break the comparison.
    const std::pair<engine::Event<>*, const char*> events[] = {
        {&core.onSdkInitializationStart, "sdkStart"},          {&core.onPrivacyInitializationStart, "privacyStart"},
        {&core.onPrivacyGdprPopupStart, "popupStart"},         {&core.onPrivacyGdprPopupEnd, "popupEnd"},
        {&core.onPrivacyAttPopupStart, "attStart"},            {&core.onPrivacyAttPopupEnd, "attEnd"},
        {&core.onPrivacyInitializationEnd, "privacyEnd"},      {&core.onAttributionInitializationStart, "attributionStart"},
        {&core.onAttributionInitializationEnd, "attributionEnd"}, {&core.onSocialsInitializationStart, "socialsStart"},
        {&core.onSocialsInitializationEnd, "socialsEnd"},      {&core.onMediationInitializationStart, "mediationStart"},
        {&core.onMediationInitializationEnd, "mediationEnd"},  {&core.onAnalyticsInitializationStart, "analyticsStart"},
        {&core.onAnalyticsInitializationEnd, "analyticsEnd"},  {&core.onSdkInitializationEnd, "sdkEnd"}};
    // Subscribed before Start, or the first events would be missed. The lambdas write into heard
    // by reference, so it has to outlive the start-up.
    for (const auto& [event, name] : events) event->Subscribe([&heard, name = std::string(name)] { heard.push_back(name); });

    Start();
    ASSERT_TRUE(gameLoaded) << log.All();
    EXPECT_LE(frames, 4) << "the local services answer at once: the game should not wait";
    // Comparing the whole list checks the order, that nothing is missing and that nothing is
    // raised twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"sdkStart", "privacyStart", "popupStart", "popupEnd", "privacyEnd",
                                               "attributionStart", "attributionEnd", "socialsStart", "socialsEnd",
                                               "mediationStart", "mediationEnd", "analyticsStart", "analyticsEnd",
                                               "sdkEnd"}));
    EXPECT_EQ(core.Phases(), (std::vector<std::string>{"privacy", "attribution", "socials", "mediation", "analytics"}));
    EXPECT_EQ(core.State(), Pexil::StartupState::Ended);

    // The log tells the same story, each line led by the core's object name.
    std::vector<std::string> lines;
    // Keeps only the lines that begin with the prefix: rfind with position 0 looks at the start of
    // the text and nowhere else.
    for (const auto& line : log.Lines())
        if (line.text.rfind("Pexil (singleton).Handle", 0) == 0) lines.push_back(line.text);
    // Twelve lines: a start and an end for each of the five phases, plus the pair for the consent
    // popup, which lies inside the privacy phase.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Pexil (singleton).HandlePrivacy start", "Pexil (singleton).HandlePrivacyGdprPopup start",
                         "Pexil (singleton).HandlePrivacyGdprPopup end", "Pexil (singleton).HandlePrivacy end",
                         "Pexil (singleton).HandleAttribution start", "Pexil (singleton).HandleAttribution end",
                         "Pexil (singleton).HandleSocials start", "Pexil (singleton).HandleSocials end",
                         "Pexil (singleton).HandleMediation start", "Pexil (singleton).HandleMediation end",
                         "Pexil (singleton).HandleAnalytics start", "Pexil (singleton).HandleAnalytics end"}));
    EXPECT_TRUE(log.Contains("PexilInitializerOnSdkInitializationEnd"));
    EXPECT_EQ(log.Problems(), 0) << log.All();

    // Every module started and lives on under the core, which outlives the first scene.
    EXPECT_TRUE(Module<PexilMediationModule>().IsInitialized());
    EXPECT_TRUE(Module<PexilEventAnalyticsModule>().IsInitialized());
    EXPECT_EQ(Module<PexilSocialModule>().GetTransform().Parent(), &core.GetTransform());
    EXPECT_EQ(&Pexil::Instance(), &core);
    EXPECT_EQ(core.GetGameObject().Name(), "Pexil (singleton)");

    const engine::OrderedJson report = core.Report();
    EXPECT_EQ(report["phases"].size(), 5u);
    // Matches the fourteen events heard above.
    EXPECT_EQ(report["events"], 14);
    EXPECT_EQ(report["consent"]["source"], "dialog");
}

TEST_F(SdkTestScene, AStartUpThatWaitsOnAServiceGoesOnAfterItsTimeLimit) {
    // One way a service can hold up the start-up, with the time-out message and the consent source
    // it must lead to.
    struct Case {
        const char* name;
        ConsentAnswer consent;
        float mediationInitSeconds;
        const char* timedOut;  // the phase that ran out of time, or null
        const char* consentSource;
    };
    // An error is an answer, so the first case runs into no time limit. In the last one consent is
    // given, but mediation would need a million seconds against a phase limit of half a second.
    const Case cases[] = {
        {"consent error", ConsentAnswer::Error, 0.0f, nullptr, "error"},
        {"consent never answers", ConsentAnswer::Never, 0.0f, "HandlePrivacyGdprPopup", "waiting"},
        {"mediation never starts", ConsentAnswer::AcceptAll, 1.0e6f, "HandleMediation", "dialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a runtime of its own, and the hooks, flags and limits below are set again
        // before Start, so nothing from the case before decides the result.
        engine::Runtime caseRuntime;
        Pexil::ResetHooks();
        testsupport::LogLines log;
        gameLoaded = false;
        frames = 0;
        content.privacyTimeoutSeconds = 1.0f;
        content.phaseTimeoutSeconds = 0.5f;
        content.services.localConsent.answer = c.consent;
        content.services.localMediation.initSeconds = c.mediationInitSeconds;
        // An answer stored by an earlier case would be reused, and the source would read "cache".
        environment.Store().DeleteAll();
        // The limit is well above what is needed, so a start-up that hangs fails at the check
        // below instead of running on.
        Start(200);
        ASSERT_TRUE(gameLoaded) << log.All();
        EXPECT_LE(frames, 80);
        if (c.timedOut) {
            EXPECT_TRUE(log.Contains(std::string(c.timedOut) + " did not end within")) << log.All();
        } else {
            // A service that answered, even with an error, must not be reported as timed out.
            EXPECT_FALSE(log.Contains("did not end within")) << log.All();
        }
        EXPECT_EQ(Core().Report()["consent"]["source"], c.consentSource);
        // Nobody has consent when none was given.
        if (c.consent != ConsentAnswer::AcceptAll) {
            // Silence and errors count as a refusal. The accepting case is skipped, because there
            // the answer did arrive and only mediation was late.
            EXPECT_FALSE(Module<PexilMediationModule>().HasConsent());
        }
    }
}

TEST_F(SdkTestScene, TheConsentAnswersReachEveryModule) {
    // A player's answer together with the opt-out flag, and the consent each of the five modules
    // must work out from them.
    struct Case {
        const char* name;
        ConsentAnswer answer;
        bool optedOut;  // the US "do not sell" flag
        bool attribution, mediation, eventAnalytics, designAnalytics, social;
    };
    const Case cases[] = {
        {"accepted", ConsentAnswer::AcceptAll, false, true, true, true, true, true},
        {"essential only", ConsentAnswer::DenyAll, false, false, false, false, false, false},
        // The opt-out makes both analytics act as without consent; attribution ignores it.
        {"accepted, opted out", ConsentAnswer::AcceptAll, true, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime caseRuntime;
        Pexil::ResetHooks();
        gameLoaded = false;
        // Without this the second case would find the first one's acceptance in the store, and
        // DenyAll would never be asked for.
        environment.Store().DeleteAll();
        content.services.localConsent.answer = c.answer;
        // Passed separately from the answer, so a player can accept and still be opted out, as in
        // the last case.
        content.services.localConsent.usPrivacyOptedOut = c.optedOut;
        Start();
        ASSERT_TRUE(gameLoaded);
        EXPECT_EQ(Module<PexilAttributionModule>().HasConsent(), c.attribution);
        EXPECT_EQ(Module<PexilMediationModule>().HasConsent(), c.mediation);
        EXPECT_EQ(Module<PexilEventAnalyticsModule>().HasConsent(), c.eventAnalytics);
        EXPECT_EQ(Module<PexilDesignAnalyticsModule>().HasConsent(), c.designAnalytics);
        EXPECT_EQ(Module<PexilSocialModule>().HasConsent(), c.social);

        // What the services were told.
        const auto& log = Calls();
        // at(0) throws when the service was never told, so a missing call fails the test instead
        // of being read as false.
        EXPECT_EQ(BoolParam(log.CallsOf("mediation", "SetHasUserConsent").at(0), "consent"), c.mediation);
        // Follows the opt-out alone: in the last case mediation has consent and is still told not
        // to sell.
        EXPECT_EQ(BoolParam(log.CallsOf("mediation", "SetDoNotSell").at(0), "doNotSell"), c.optedOut);
        EXPECT_EQ(log.Count("mediation", "SetUserId"), c.mediation ? 1 : 0);  // the service still starts without it
        EXPECT_EQ(log.Count("mediation", "InitializeSdk"), 1);
        // This and the next line go together: the attribution service either gets the user id or
        // is told to anonymize, and exactly one of the two happens once.
        EXPECT_EQ(log.Count("attribution", "SetCustomerUserId"), c.attribution ? 1 : 0);
        EXPECT_EQ(log.Count("attribution", "AnonymizeUser"), c.attribution ? 0 : 1);
        EXPECT_EQ(BoolParam(log.CallsOf("eventAnalytics", "SetAnalyticsCollectionEnabled").at(0), "enabled"),
                  c.eventAnalytics);
        EXPECT_EQ(BoolParam(log.CallsOf("designAnalytics", "SetEnabledEventSubmission").at(0), "enabled"),
                  c.designAnalytics);
        EXPECT_EQ(BoolParam(log.CallsOf("social", "SetAutoLogAppEventsEnabled").at(0), "enabled"), c.social);
        // Also depends on the opt-out only; a plain refusal sends no processing options.
        EXPECT_EQ(log.Count("social", "SetDataProcessingOptions"), c.optedOut ? 1 : 0);
    }
}

// Runs two start-ups on one store, with opposite scripted answers, so the result shows which of
// them was used.
TEST_F(SdkTestScene, TheAnswerIsAskedOnceAndKeptForTheNextStart) {
    content.services.localConsent.answer = ConsentAnswer::DenyAll;
    Start();
    ASSERT_TRUE(gameLoaded);
    EXPECT_EQ(Core().Report()["consent"]["source"], "dialog");

    // Stands for the next launch of the game: new runtime, hooks reset, flag cleared.
    engine::Runtime secondRuntime;
    Pexil::ResetHooks();
    gameLoaded = false;
    // Opens the store again without deleting it, so the refusal has to come from what the first
    // start saved.
    environment.Reopen();
    content.services.localConsent.answer = ConsentAnswer::AcceptAll;  // would accept if it were asked again
    Start();
    ASSERT_TRUE(gameLoaded);
    EXPECT_EQ(Core().Report()["consent"]["source"], "cache");
    EXPECT_FALSE(Module<PexilMediationModule>().HasConsent());
    // The source in the report could be right even if the dialog had appeared; this shows that it
    // was not opened.
    EXPECT_EQ(Calls().Count("consent", "ShowFirstLayer"), 0);
}

TEST_F(SdkTestScene, TheWindowDialogAsksUntilThePlayerAnswers) {
    content.services.localConsent.answer = ConsentAnswer::Dialog;
    // No one answers, so this start is meant to run to its limit with the game scene still
    // waiting.
    Start(30);
    EXPECT_FALSE(gameLoaded);
    engine::ImmediateGui& gui = engine::ImmediateGui::Get();
    const auto& shown = gui.LastPass();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& e) { return e.text == "Your privacy"; }));
    // Uses the service's own label constant, so the click follows a change of the button's text.
    gui.Click(engine::services::LocalConsentService::DenyText);
    // After the answer the rest of the start-up has only a short limit, since nothing else holds
    // it back.
    Run(10, [this] { return gameLoaded; });
    EXPECT_TRUE(gameLoaded);
    EXPECT_FALSE(Module<PexilMediationModule>().HasConsent());
    // The dialog must be gone once it is answered, with nothing else left on the screen.
    EXPECT_TRUE(gui.LastPass().empty());
}

TEST_F(SdkTestScene, NoIdentifierReachesTheLogAtTheDefaultLevel) {
    // Created before Start, so the whole start-up is covered.
    testsupport::LogLines log;
    Start();
    ASSERT_TRUE(gameLoaded);
    const std::string id = Services().Consent().ControllerId();
    // An empty text is found at the start of every string, so without an id the searches below
    // would prove nothing.
    ASSERT_FALSE(id.empty());
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("status: True"), std::string::npos) << line.text;  // nor a consent answer
    }
    // The services log file keeps it out too.
    for (const auto& call : Calls().Calls())
        EXPECT_EQ(engine::services::ServiceCallLog::ToJsonLine(call).find(id), std::string::npos);
}

TEST_F(SdkTestScene, InTheEditorTheStartUpCallsNoModuleAndAdsSucceedAtOnce) {
    // Set before Start, so the whole start-up runs in editor mode.
    engine::Application::SetEditor(true);
    testsupport::LogLines log;
    Start();
    ASSERT_TRUE(gameLoaded);
    // The same number of events as in a full start-up, though the next line shows that no service
    // was called.
    EXPECT_EQ(Core().RaisedEvents().size(), 14u);
    EXPECT_EQ(Calls().Calls().size(), 0u);
    bool rewarded = false;
    // Checked without running a frame, so the success has to come from inside the call. The
    // missing failure callback must do no harm on this path.
    Core().MEDIATION_HasRewarded([&rewarded] { rewarded = true; }, nullptr);
    EXPECT_TRUE(rewarded);
    log.Clear();
    Core().ANALYTICS_CustomEvent("RewardedAdShown", NAN);
    // In the editor the event is neither sent nor mentioned in the log.
    EXPECT_TRUE(log.Lines().empty());
    // The consent module has fixed answers for the editor: this id, and consent for any name, even
    // one that is in no catalogue.
    EXPECT_EQ(Module<PexilConsentModule>().GetUserId(), "-1");
    EXPECT_TRUE(Module<PexilConsentModule>().GetConsentByTemplateIdOrName("anything"));
}

TEST_F(SdkTestScene, AGameSceneStartedAloneMakesTheCoreAndItsStartUpPassesWithoutModules) {
    // Replaces the scene list with a single scene that does nothing but ask for the core. That
    // first access creates it, with no modules under it.
    engine::SceneManager::Get().SetBuildList({{"Game", [] { Pexil::Instance(); }}});
    engine::SceneManager::Get().LoadScene(0);
    RunSeconds(0.1f);
    // With no modules to wait for, the phases still have to run through to the end.
    EXPECT_EQ(Core().State(), Pexil::StartupState::Ended);
    bool answered = false;
    // Both callbacks set the same flag, so it stays false only if neither of them is called.
    Core().MEDIATION_HasRewarded([&answered] { answered = true; }, [&answered](const std::string&) { answered = true; });
    EXPECT_FALSE(answered);  // no mediation module: nobody answers, as the core promises
}
