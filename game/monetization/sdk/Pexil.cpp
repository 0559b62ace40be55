/*
 * Runs the start-up of the service modules and later forwards the game's ad and analytics calls to
 * them. Modules are reached through hook slots: a single slot holds one function, a hook list
 * several, and an empty one is skipped. StartUp goes through privacy, attribution, socials,
 * mediation and analytics one after another, raising a start and an end event around each.
 * Routines of modules are awaited with a time limit, so a hanging one delays the start-up but
 * cannot block it. In the editor the events and phases still run, but the modules are not called.
 */
#include "monetization/sdk/Pexil.h"

#include <cmath>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "foundation/GameReport.h"
#include "foundation/ServicesSdk.h"
#include "monetization/sdk/PexilText.h"

namespace {
bool InEditor() { return engine::Application::IsEditor(); }
} // namespace

const std::string& Pexil::ObjectName() const { return GetGameObject().Name(); }

// The line brings its own leading dot: an object named "PexilInitializer" logs
// "PexilInitializer.Start start".
void Pexil::Log(const std::string& line) const { engine::Log::Info(ObjectName() + line); }

void Pexil::Raise(const engine::Event<>& event, const char* name) {
    // Recorded before the listeners run, so a report built inside a listener already counts this
    // event.
    _raisedEvents.emplace_back(name);
    event.Raise();
}

void Pexil::AwakeImpl() {
    Log(".AwakeImpl Initializing Pexil SDK");
    // The section callback captures `this`, which is why OnDestroy has to remove it again.
    GameReport::Current().AddSection("services", [this] { return Report(); });
}

void Pexil::OnStart() { StartRoutine(StartUp()); }

void Pexil::OnDestroy() {
    // At shutdown the runtime may already be gone. FindSystem is used with null checks, so a
    // system that does not exist is simply passed over.
    if (!engine::Runtime::HasCurrent()) return;
    if (auto* sdk = engine::Runtime::Current().FindSystem<ServicesSdk>()) sdk->Clear(this);
    if (auto* report = engine::Runtime::Current().FindSystem<GameReport>()) report->RemoveSection("services");
}

// Empties the slots, which are shared by all instances and would otherwise keep functions of
// modules from an earlier scene or run. A new hook has to be added to this list too, or it stays
// filled after a reset.
void Pexil::ResetHooks() {
    PexilConfigObject.reset();
    FuncPrivacyGdprPopup.Reset();
    FuncPrivacyAttPopup.Reset();
    FuncPrivacyGetConsentByDpsTemplateIdOrName.Reset();
    FuncPrivacyGetUserId.Reset();
    FuncPrivacyGetCcpaFlag.Reset();
    FuncPrivacyGetCoppaFlag.Reset();
    FuncPrivacyGetAttFlag.Reset();
    ActionAttributionInit.Reset();
    ActionAttributionAdRevenueEventMediation2.Reset();
    ActionAttributionAdRevenueEventMediation.Reset();
    ActionsSocialsInit.Reset();
    ActionMediationInit.Reset();
    ActionMediationInitAsync.Reset();
    ActionMediationShowBanner.Reset();
    ActionMediationDestroyBanner.Reset();
    ActionMediationHasInterstitial.Reset();
    ActionMediationShowInterstitial.Reset();
    ActionMediationHasRewarded.Reset();
    ActionMediationShowRewarded.Reset();
    ActionsAnalyticsInit.Reset();
    ActionsAnalyticsInitAsync.Reset();
    ActionsAnalyticsLevelStart.Reset();
    ActionsAnalyticsLevelComplete.Reset();
    ActionsAnalyticsLevelFail.Reset();
    ActionsAnalyticsCustomEvent.Reset();
    ActionsAnalyticsCustomEventDictionary.Reset();
    FuncPrivacyReport.Reset();
}

// Builds the package handed to a module's start. Without a consent module the user id is empty and
// each flag is false. The getters capture nothing, so a module may keep them and will see later
// changes of the consent.
PexilModuleInit Pexil::MakeModuleInit() {
    // Each getter reads its slot when it is called; without a consent module nobody has consent.
    PexilModuleInit init;
    init.getUserId = [] {
        auto f = FuncPrivacyGetUserId.Get();
        return f ? f() : std::string();
    };
    init.getConsentByTemplateIdOrName = [](const std::string& id) {
        auto f = FuncPrivacyGetConsentByDpsTemplateIdOrName.Get();
        return f ? f(id) : false;
    };
    init.getCcpaFlag = [] {
        auto f = FuncPrivacyGetCcpaFlag.Get();
        return f ? f() : false;
    };
    init.getCoppaFlag = [] {
        auto f = FuncPrivacyGetCoppaFlag.Get();
        return f ? f() : false;
    };
    init.getAttFlag = [] {
        auto f = FuncPrivacyGetAttFlag.Get();
        return f ? f() : false;
    };
    // Unlike the getters this points into this object, so it is valid only as long as the SDK
    // object lives.
    init.coreTransform = &GetTransform();
    return init;
}

engine::Routine Pexil::WaitFor(engine::Routine routine, float timeoutSeconds, std::string what) {
    // Started as a routine of its own, not awaited directly, because only its handle lets the loop
    // below give up on it.
    engine::RoutineHandle handle = StartRoutine(std::move(routine));
    // Unscaled time, so a paused or slowed game does not stretch the limit: started at 3.0 s with
    // a limit of 10 s, the wait ends in the first frame at or after 13.0 s.
    const double deadline = engine::Time::UnscaledTime() + timeoutSeconds;
    // Tested before the deadline: a routine that finished in the same frame in which the time ran
    // out counts as ended, and one that ends at once costs no frame.
    while (handle.IsRunning()) {
        if (engine::Time::UnscaledTime() >= deadline) {
            engine::Log::Warning(ObjectName() + "." + what + " did not end within " + PexilText::Float(timeoutSeconds) +
                                 " s: the start-up goes on without it");
            // Without the stop, the late module would go on running beside the phases that follow.
            handle.Stop();
            break;
        }
        co_await engine::NextFrame();
    }
}

// The order matters: privacy comes first because the modules started afterwards are given getters
// for the consent it collects. Attribution and socials are plain calls without a time limit; the
// other phases may take several frames.
engine::Routine Pexil::StartUp() {
    Log(".Start start");
    Raise(onSdkInitializationStart, "onSdkInitializationStart");
    co_await HandlePrivacy();
    HandleAttribution();
    HandleSocials();
    co_await HandleMediation();
    co_await HandleAnalytics();
    // Set before the last event, so a listener that asks for the report already finds "ended"
    // true.
    _state = StartupState::Ended;
    Raise(onSdkInitializationEnd, "onSdkInitializationEnd");
    Log(".Start end");
}

// Opens a phase: the state and the phase name are stored before the event is raised, so listeners
// and the report see the phase they are in. Each call needs its PhaseEnd with the same handler
// name.
void Pexil::PhaseStart(StartupState state, const char* phase, const char* handler, const engine::Event<>& event,
                       const char* eventName) {
    _state = state;
    _phases.emplace_back(phase);
    Log(std::string(".") + handler + " start");
    Raise(event, eventName);
}

void Pexil::PhaseEnd(const char* handler, const engine::Event<>& event, const char* eventName) {
    Raise(event, eventName);
    Log(std::string(".") + handler + " end");
}

engine::Routine Pexil::HandlePrivacy() {
    PhaseStart(StartupState::Privacy, "privacy", "HandlePrivacy", onPrivacyInitializationStart,
               "onPrivacyInitializationStart");
    co_await HandlePrivacyGdprPopup();
    PhaseEnd("HandlePrivacy", onPrivacyInitializationEnd, "onPrivacyInitializationEnd");
}

engine::Routine Pexil::HandlePrivacyGdprPopup() {
    Log(".HandlePrivacyGdprPopup start");
    Raise(onPrivacyGdprPopupStart, "onPrivacyGdprPopupStart");
    // Only the popup itself depends on the editor and the slot; the start and end events are
    // raised in any case, so listeners waiting for the end are not left hanging.
    if (!InEditor()) {
        if (auto popup = FuncPrivacyGdprPopup.Get())
            co_await WaitFor(popup(GetTransform()), privacyTimeoutSeconds, "HandlePrivacyGdprPopup");
    }
    Raise(onPrivacyGdprPopupEnd, "onPrivacyGdprPopupEnd");
    Log(".HandlePrivacyGdprPopup end");
}

void Pexil::HandleAttribution() {
    PhaseStart(StartupState::Attribution, "attribution", "HandleAttribution", onAttributionInitializationStart,
               "onAttributionInitializationStart");
    if (!InEditor())
        if (auto init = ActionAttributionInit.Get()) init(MakeModuleInit());
    PhaseEnd("HandleAttribution", onAttributionInitializationEnd, "onAttributionInitializationEnd");
}

void Pexil::HandleSocials() {
    PhaseStart(StartupState::Socials, "socials", "HandleSocials", onSocialsInitializationStart,
               "onSocialsInitializationStart");
    // Several social modules may be registered; each gets its own freshly made init package.
    if (!InEditor())
        for (const auto& init : ActionsSocialsInit.Functions()) init(MakeModuleInit());
    PhaseEnd("HandleSocials", onSocialsInitializationEnd, "onSocialsInitializationEnd");
}

engine::Routine Pexil::HandleMediation() {
    PhaseStart(StartupState::Mediation, "mediation", "HandleMediation", onMediationInitializationStart,
               "onMediationInitializationStart");
    if (!InEditor()) {
        // One mediation module is started: a plain start function wins, and the routine version is
        // used only when that slot is empty. Only the routine version falls under the time limit.
        if (auto init = ActionMediationInit.Get()) {
            init(MakeModuleInit());
        } else if (auto initAsync = ActionMediationInitAsync.Get()) {
            co_await WaitFor(initAsync(MakeModuleInit()), phaseTimeoutSeconds, "HandleMediation");
        }
    }
    PhaseEnd("HandleMediation", onMediationInitializationEnd, "onMediationInitializationEnd");
}

engine::Routine Pexil::HandleAnalytics() {
    PhaseStart(StartupState::Analytics, "analytics", "HandleAnalytics", onAnalyticsInitializationStart,
               "onAnalyticsInitializationStart");
    if (!InEditor()) {
        // The plain starts all run first, then the routines one by one. The limit applies to each
        // routine, so two hanging modules hold the phase for twice phaseTimeoutSeconds.
        for (const auto& init : ActionsAnalyticsInit.Functions()) init(MakeModuleInit());
        for (const auto& initAsync : ActionsAnalyticsInitAsync.Functions())
            co_await WaitFor(initAsync(MakeModuleInit()), phaseTimeoutSeconds, "HandleAnalytics");
    }
    PhaseEnd("HandleAnalytics", onAnalyticsInitializationEnd, "onAnalyticsInitializationEnd");
}

void Pexil::MEDIATION_ShowBanner() {
    if (InEditor()) return;
    Log(".MEDIATION_ShowBanner start");
    if (auto f = ActionMediationShowBanner.Get()) f();
    Log(".MEDIATION_ShowBanner end");
}

void Pexil::MEDIATION_DestroyBanner() {
    if (InEditor()) return;
    Log(".MEDIATION_DestroyBanner start");
    if (auto f = ActionMediationDestroyBanner.Get()) f();
    Log(".MEDIATION_DestroyBanner end");
}

// The shared path of the four ad calls. The callbacks are moved into the module, which decides
// when to answer, so the "end" log line marks the return of the call and not the end of the ad.
void Pexil::Ad(const char* entryPoint, const PexilHook<AdAction>& slot, SuccessAction onSuccess, FailAction onFail) {
    if (InEditor()) {
        // The editor answers with success at once and never with failure, so reward flows can be
        // played through without ads.
        if (onSuccess) onSuccess();
        return;
    }
    Log(std::string(".") + entryPoint + " start");
    if (auto f = slot.Get()) f(std::move(onSuccess), std::move(onFail));
    Log(std::string(".") + entryPoint + " end");
}

void Pexil::MEDIATION_HasInterstitial(SuccessAction onSuccess, FailAction onFail) {
    Ad("MEDIATION_HasInterstitial", ActionMediationHasInterstitial, std::move(onSuccess), std::move(onFail));
}
void Pexil::MEDIATION_ShowInterstitial(SuccessAction onSuccess, FailAction onFail) {
    Ad("MEDIATION_ShowInterstitial", ActionMediationShowInterstitial, std::move(onSuccess), std::move(onFail));
}
void Pexil::MEDIATION_HasRewarded(SuccessAction onSuccess, FailAction onFail) {
    Ad("MEDIATION_HasRewarded", ActionMediationHasRewarded, std::move(onSuccess), std::move(onFail));
}
void Pexil::MEDIATION_ShowRewarded(SuccessAction onSuccess, FailAction onFail) {
    Ad("MEDIATION_ShowRewarded", ActionMediationShowRewarded, std::move(onSuccess), std::move(onFail));
}

// Passes the level to each registered analytics module, in the order of the list; the three level
// events differ only in the list and the logged name.
void Pexil::Level(const char* entryPoint, const PexilHookList<void(int)>& list, int level) {
    if (InEditor()) return;
    Log(std::string(".") + entryPoint + " start level: " + std::to_string(level));
    for (const auto& f : list.Functions()) f(level);
    Log(std::string(".") + entryPoint + " end");
}

void Pexil::ANALYTICS_LevelStart(int level) { Level("ANALYTICS_LevelStart", ActionsAnalyticsLevelStart, level); }
void Pexil::ANALYTICS_LevelComplete(int level) { Level("ANALYTICS_LevelComplete", ActionsAnalyticsLevelComplete, level); }
void Pexil::ANALYTICS_LevelFail(int level) { Level("ANALYTICS_LevelFail", ActionsAnalyticsLevelFail, level); }

void Pexil::ANALYTICS_CustomEvent(const std::string& key, float value) {
    if (InEditor()) return;
    // Counts events sent from either overload, whether or not a module listens; editor calls
    // return earlier and are not counted.
    ++_customEvents;
    Log(".ANALYTICS_CustomEvent start key: " + key + " , value: " + PexilText::Float(value));
    for (const auto& f : ActionsAnalyticsCustomEvent.Functions()) f(key, value);
    Log(".ANALYTICS_CustomEvent end");
}

void Pexil::ANALYTICS_CustomEvent(const std::string& key, const PexilParameters& parameters) {
    if (InEditor()) return;
    ++_customEvents;
    Log(".ANALYTICS_CustomEvent start key: " + key + " , parameters: " + ParametersText(parameters));
    // This overload has its own hook list, so a module that wants both kinds of custom events must
    // register in both.
    for (const auto& f : ActionsAnalyticsCustomEventDictionary.Functions()) f(key, parameters);
    Log(".ANALYTICS_CustomEvent end");
}

std::string Pexil::ParametersText(const PexilParameters& parameters) {
    std::string text = "{";
    for (const auto& [name, value] : parameters) {
        // More than the opening brace means that a parameter was already written: two entries give
        // "{a: 1, b: null}", none gives "{}".
        if (text.size() > 1) text += ", ";
        text += name + ": ";
        // Picks the text form by the stored type at compile time. bool needs its own branch, since
        // std::to_string in the last one would print it as 1 or 0; that last branch is left for
        // the whole numbers.
        std::visit(
            [&text](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) text += "null";
                else if constexpr (std::is_same_v<V, std::string>) text += v;
                else if constexpr (std::is_same_v<V, bool>) text += PexilText::Bool(v);
                else if constexpr (std::is_floating_point_v<V>) text += PexilText::Float(v);
                else text += std::to_string(v);
            },
            value);
    }
    return text + "}";
}

// Builds the "services" section of the game report and can be called during the start-up too. A
// complete run of StartUp lists five phases and accounts for 14 events: two for the SDK, two for
// each phase and two for the privacy popup.
engine::OrderedJson Pexil::Report() const {
    engine::OrderedJson section = engine::OrderedJson::object();
    auto consent = FuncPrivacyReport.Get();
    // Without a consent hook the key holds an empty object, so its type stays the same.
    section["consent"] = consent ? consent() : engine::OrderedJson::object();
    section["phases"] = _phases;
    section["ended"] = _state == StartupState::Ended;
    section["events"] = _raisedEvents.size();
    section["customEvents"] = _customEvents;
    return section;
}
