#pragma once
// The core of the studio's services SDK. It runs a fixed start-up of five phases (privacy, attribution, socials,
// mediation, analytics) and offers the game's ad and analytics entry points. It knows no outside service: each
// service module fills the static hook slots below when it is created, and the core calls whatever is
// registered, passing everybody the consent module's answers.
//
// Start-up never hangs: each waited-for module routine has a real-time limit (privacyTimeoutSeconds for the
// consent dialog, phaseTimeoutSeconds for the others), after which the start-up goes on with a log line.
// In the editor (engine::Application::IsEditor) the core calls no module and answers ad requests with success.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/json/JsonSerializer.h"
#include "foundation/IServicesSdk.h"
#include "monetization/sdk/PexilConfigObject.h"
#include "monetization/sdk/PexilHook.h"
#include "monetization/sdk/PexilHookList.h"
#include "monetization/sdk/PexilModuleInit.h"
#include "monetization/sdk/PexilParameters.h"
#include "monetization/sdk/PexilSingleton.h"

namespace engine {
class Transform;
}

class Pexil : public PexilSingleton<Pexil>, public IServicesSdk {
public:
    static constexpr const char* TypeName = "Pexil";

    using InitAction = void(const PexilModuleInit&);
    using AsyncInitAction = engine::Routine(PexilModuleInit);
    using AdAction = void(SuccessAction, FailAction);
    using RevenueAction = void(const std::string& networkName, double revenue, const std::string& currency);

    enum class StartupState { NotStarted, Privacy, Attribution, Socials, Mediation, Analytics, Ended };

    // Events, in this order; the two tracking-permission popup events exist but are never raised.
    engine::Event<> onSdkInitializationStart;
    engine::Event<> onPrivacyInitializationStart;
    engine::Event<> onPrivacyGdprPopupStart;
    engine::Event<> onPrivacyGdprPopupEnd;
    engine::Event<> onPrivacyAttPopupStart;
    engine::Event<> onPrivacyAttPopupEnd;
    engine::Event<> onPrivacyInitializationEnd;
    engine::Event<> onAttributionInitializationStart;
    engine::Event<> onAttributionInitializationEnd;
    engine::Event<> onSocialsInitializationStart;
    engine::Event<> onSocialsInitializationEnd;
    engine::Event<> onMediationInitializationStart;
    engine::Event<> onMediationInitializationEnd;
    engine::Event<> onAnalyticsInitializationStart;
    engine::Event<> onAnalyticsInitializationEnd;
    engine::Event<> onSdkInitializationEnd;

    // The hook slots, for the process; a module that goes removes its own operations.
    static inline std::shared_ptr<::PexilConfigObject> PexilConfigObject;
    static inline PexilHook<engine::Routine(engine::Transform&)> FuncPrivacyGdprPopup;
    static inline PexilHook<engine::Routine(engine::Transform&)> FuncPrivacyAttPopup;
    static inline PexilHook<bool(const std::string&)> FuncPrivacyGetConsentByDpsTemplateIdOrName;
    static inline PexilHook<std::string()> FuncPrivacyGetUserId;
    static inline PexilHook<bool()> FuncPrivacyGetCcpaFlag;
    static inline PexilHook<bool()> FuncPrivacyGetCoppaFlag;
    static inline PexilHook<bool()> FuncPrivacyGetAttFlag;
    static inline PexilHook<InitAction> ActionAttributionInit;
    static inline PexilHook<RevenueAction> ActionAttributionAdRevenueEventMediation2;
    static inline PexilHook<RevenueAction> ActionAttributionAdRevenueEventMediation;
    static inline PexilHookList<InitAction> ActionsSocialsInit;
    static inline PexilHook<InitAction> ActionMediationInit;
    static inline PexilHook<AsyncInitAction> ActionMediationInitAsync;
    static inline PexilHook<void()> ActionMediationShowBanner;
    static inline PexilHook<void()> ActionMediationDestroyBanner;
    static inline PexilHook<AdAction> ActionMediationHasInterstitial;
    static inline PexilHook<AdAction> ActionMediationShowInterstitial;
    static inline PexilHook<AdAction> ActionMediationHasRewarded;
    static inline PexilHook<AdAction> ActionMediationShowRewarded;
    static inline PexilHookList<InitAction> ActionsAnalyticsInit;
    static inline PexilHookList<AsyncInitAction> ActionsAnalyticsInitAsync;
    static inline PexilHookList<void(int)> ActionsAnalyticsLevelStart;
    static inline PexilHookList<void(int)> ActionsAnalyticsLevelComplete;
    static inline PexilHookList<void(int)> ActionsAnalyticsLevelFail;
    static inline PexilHookList<void(const std::string&, float)> ActionsAnalyticsCustomEvent;
    static inline PexilHookList<void(const std::string&, const PexilParameters&)> ActionsAnalyticsCustomEventDictionary;
    /// The consent answers for the game report (filled by the consent module).
    static inline PexilHook<engine::OrderedJson()> FuncPrivacyReport;

    /// [Units: s, real time] limits of the waited-for steps (set from the SDK content by the initializer).
    float privacyTimeoutSeconds = 120.0f;
    float phaseTimeoutSeconds = 10.0f;

    // Entry points.
    void MEDIATION_ShowBanner() override;
    void MEDIATION_DestroyBanner() override;
    void MEDIATION_HasInterstitial(SuccessAction onSuccess, FailAction onFail) override;
    void MEDIATION_ShowInterstitial(SuccessAction onSuccess, FailAction onFail) override;
    void MEDIATION_HasRewarded(SuccessAction onSuccess, FailAction onFail) override;
    void MEDIATION_ShowRewarded(SuccessAction onSuccess, FailAction onFail) override;
    void ANALYTICS_LevelStart(int level);
    void ANALYTICS_LevelComplete(int level);
    void ANALYTICS_LevelFail(int level);
    void ANALYTICS_CustomEvent(const std::string& key, float value) override;
    void ANALYTICS_CustomEvent(const std::string& key, const PexilParameters& parameters);

    StartupState State() const { return _state; }
    /// The phases begun so far, in order ("privacy", "attribution", "socials", "mediation", "analytics").
    const std::vector<std::string>& Phases() const { return _phases; }
    /// The names of the events raised so far, in order.
    const std::vector<std::string>& RaisedEvents() const { return _raisedEvents; }
    /// The module-init values as they read now.
    PexilModuleInit MakeModuleInit();
    /// The game report's "services" section.
    engine::OrderedJson Report() const;
    /// Empties every hook slot (tests).
    static void ResetHooks();
    /// The text form of custom-event parameters ("{key: value, ...}").
    static std::string ParametersText(const PexilParameters& parameters);

protected:
    void AwakeImpl() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    const std::string& ObjectName() const;
    void Log(const std::string& line) const;
    void Raise(const engine::Event<>& event, const char* name);
    void Ad(const char* entryPoint, const PexilHook<AdAction>& slot, SuccessAction onSuccess, FailAction onFail);
    void Level(const char* entryPoint, const PexilHookList<void(int)>& list, int level);
    /// A phase's state, start line and start event; its end event and end line.
    void PhaseStart(StartupState state, const char* phase, const char* handler, const engine::Event<>& event,
                    const char* eventName);
    void PhaseEnd(const char* handler, const engine::Event<>& event, const char* eventName);
    engine::Routine StartUp();
    engine::Routine HandlePrivacy();
    engine::Routine HandlePrivacyGdprPopup();
    void HandleAttribution();
    void HandleSocials();
    engine::Routine HandleMediation();
    engine::Routine HandleAnalytics();
    /// Runs a module routine on the core and waits for it, at most `timeoutSeconds` of real time.
    engine::Routine WaitFor(engine::Routine routine, float timeoutSeconds, std::string what);

    StartupState _state = StartupState::NotStarted;
    std::vector<std::string> _phases;
    std::vector<std::string> _raisedEvents;
    int _customEvents = 0;
};
