/*
 * Starts the event-analytics service and forwards the core's level and custom events to it.
 * InitializeAsync reads consent and user id on the main thread, passes them to
 * StartDependencyCheck, then waits until the shared AsyncState reports success or failure. The
 * worker's callback fills that state: its flags are atomic, its texts are guarded by the lock.
 * IsInitialized reads the success flag and gates each event method. In the editor InitializeAsync
 * returns at once, so the flag stays false and events are dropped.
 */
#include "monetization/sdk/PexilEventAnalyticsModule.h"

#include <chrono>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/Services.h"
#include "monetization/sdk/Pexil.h"
#include "monetization/sdk/PexilText.h"

using engine::services::DependencyStatus;
using engine::services::ServiceParam;

namespace {
bool InEditor() { return engine::Application::IsEditor(); }
engine::services::IEventAnalyticsService& Service() { return engine::services::Services::Current().EventAnalytics(); }
} // namespace

void PexilEventAnalyticsModule::Log(const std::string& line) const { engine::Log::Info(GetGameObject().Name() + line); }

void PexilEventAnalyticsModule::OnCreate() {
    // The routine takes the init data by value, so it owns a copy that stays valid across its
    // suspension points.
    Pexil::ActionsAnalyticsInitAsync.Add(this, [this](PexilModuleInit init) { return InitializeAsync(std::move(init)); });
    Pexil::ActionsAnalyticsLevelStart.Add(this, [this](int level) { LevelStart(level); });
    Pexil::ActionsAnalyticsLevelComplete.Add(this, [this](int level) { LevelComplete(level); });
    Pexil::ActionsAnalyticsLevelFail.Add(this, [this](int level) { LevelFail(level); });
    Pexil::ActionsAnalyticsCustomEvent.Add(this, [this](const std::string& key, float value) { CustomEvent(key, value); });
    Pexil::ActionsAnalyticsCustomEventDictionary.Add(
        this, [this](const std::string& key, const PexilParameters& parameters) { CustomEvent(key, parameters); });
}

void PexilEventAnalyticsModule::OnDestroy() {
    Pexil::ActionsAnalyticsInitAsync.RemoveOwner(this);
    Pexil::ActionsAnalyticsLevelStart.RemoveOwner(this);
    Pexil::ActionsAnalyticsLevelComplete.RemoveOwner(this);
    Pexil::ActionsAnalyticsLevelFail.RemoveOwner(this);
    Pexil::ActionsAnalyticsCustomEvent.RemoveOwner(this);
    Pexil::ActionsAnalyticsCustomEventDictionary.RemoveOwner(this);
}

void PexilEventAnalyticsModule::Initialize(const PexilModuleInit&) {
    engine::Log::Error(GetGameObject().Name() + ".Initialize is not supported: the module starts asynchronously");
}

void PexilEventAnalyticsModule::StartDependencyCheck(std::shared_ptr<AsyncState> state, bool hasConsent,
                                                     std::string userId) {
    // Fetched once on the calling thread; the callback uses this pointer and does not look up the
    // current services from the worker.
    engine::services::IEventAnalyticsService* service = &Service();
    // The continuation runs on the service's worker thread: it writes only the shared state.
    service->CheckAndFixDependenciesAsync([state, hasConsent, userId, service](DependencyStatus status) {
        // The consent settings are applied before the status is examined, so they reach the
        // service even when the check has failed.
        service->SetUserProperty("allow_personalized_ads", hasConsent ? "YES" : "NO");
        service->SetAnalyticsCollectionEnabled(hasConsent);
        if (hasConsent) service->SetUserId(userId);
        {
            // Written under the lock, so that the main thread's wait cannot miss the notification.
            std::lock_guard guard(state->lock);
            if (status != DependencyStatus::Available) {
                // The text is stored before the error flag is raised, so whoever sees the flag and
                // then takes the lock finds the status name in place.
                state->failedStatus = engine::services::DependencyStatusName(status);
                state->initialized = false;
                state->error = true;
            } else {
                state->eventAnalyticsApp = service->DefaultApp();
                state->initialized = true;
            }
        }
        // Notified after the lock is released, so the woken main thread does not have to wait for
        // the worker to let go of it.
        state->done.notify_all();
    });
}

// Failure counts as done too; otherwise the start-up would go on waiting for a success that is not
// coming. The flags are atomic, so no lock is needed here.
bool PexilEventAnalyticsModule::DependencyCheckDone() const { return _state->error.load() || _state->initialized.load(); }

engine::Routine PexilEventAnalyticsModule::InitializeAsync(PexilModuleInit init) {
    if (InEditor()) co_return;
    Log(".InitializeAsync start");
    // Consent needs agreement to this template and no CCPA opt-out; either one missing turns
    // collection off.
    _hasConsent = init.getConsentByTemplateIdOrName(TemplateId) && !init.getCcpaFlag();
    // Everything the worker needs is read here, on the main thread.
    const bool hasConsent = _hasConsent;
    // Without consent the id is not even requested, and the worker gets an empty string that it
    // does not use.
    const std::string userId = hasConsent ? init.getUserId() : std::string();
    // The callback holds its own reference to the state, so it can still write there after this
    // module has been destroyed.
    std::shared_ptr<AsyncState> state = _state;
    // An error left from an earlier attempt would make DependencyCheckDone true at once and end
    // the wait before the new check reports.
    state->error = false;
    StartDependencyCheck(state, hasConsent, userId);
    // Polled each frame: the start-up should not wait longer than the worker takes.
    // The check usually takes a moment: the start-up waits that long at once rather than a frame count that
    // depends on how fast the frames run, then polls each frame until the phase's time limit.
    {
        std::unique_lock guard(state->lock);
        // The wait gives up the lock while it sleeps, which lets the worker write its result. The
        // predicate is tested before sleeping, so a check that has already finished costs no
        // delay, and a spurious wake-up does not end the wait early.
        state->done.wait_for(guard, std::chrono::milliseconds(FirstWaitMilliseconds),
                             [&state] { return state->error.load() || state->initialized.load(); });
    }
    // Reached with the check still open only after the full 200 ms; from here the routine suspends
    // instead of blocking the main thread.
    if (!DependencyCheckDone()) co_await engine::WaitUntil([this] { return DependencyCheckDone(); });
    if (state->error) {
        std::string status;
        {
            // The flags can be read without the lock, but this string cannot, so it is copied out
            // under it and logged afterwards.
            std::lock_guard guard(state->lock);
            status = state->failedStatus;
        }
        engine::Log::Error(GetGameObject().Name() + ".InitializeAsync could not resolve all dependencies: " + status);
        Log(".InitializeAsync end with error!");
        co_return;
    }
    Log(".InitializeAsync end");
}

std::string PexilEventAnalyticsModule::CleanKey(const std::string& key) {
    std::string clean = key;
    // Only these three characters are replaced, one for one, so the length stays the same:
    // "shop:buy-gem 1" becomes "shop_buy_gem_1". Different keys can end up equal, as "a b" and
    // "a-b" do.
    for (char& c : clean)
        if (c == ' ' || c == ':' || c == '-') c = '_';
    return clean;
}

void PexilEventAnalyticsModule::Level(const char* line, const char* eventName, int level) {
    // Events that arrive before the check has succeeded are dropped, not queued.
    if (!IsInitialized()) return;
    Log(line + std::to_string(level));
    // The level travels as text, so level 7 is sent as "7" and not as a number.
    Service().LogEvent(eventName, {{"level", std::to_string(level)}});
}

void PexilEventAnalyticsModule::LevelStart(int level) { Level(".LevelStart level: ", "pexil_level_start", level); }
void PexilEventAnalyticsModule::LevelComplete(int level) { Level(".LevelComplete level: ", "pexil_level_end", level); }
void PexilEventAnalyticsModule::LevelFail(int level) { Level(".LevelFail level: ", "pexil_level_fail", level); }

void PexilEventAnalyticsModule::CustomEvent(const std::string& key, float value) {
    if (!IsInitialized()) return;
    Log(".CustomEvent key: " + key + " , value: " + PexilText::Float(value));
    Service().LogEvent(CleanKey(key), {{"value", static_cast<double>(value)}});
}

void PexilEventAnalyticsModule::CustomEvent(const std::string& key, const PexilParameters& parameters) {
    // An empty dictionary sends no event at all, not an event without parameters.
    if (!IsInitialized() || parameters.empty()) return;
    std::vector<ServiceParam> params;
    // Collects only the parameters the service accepts, so the log line shows what is really sent.
    PexilParameters sent;
    for (const auto& [name, value] : parameters) {
        // The visitor is compiled once per kind the variant can hold, and the type tests choose
        // the conversion. The bool test must precede the integral one, because bool is an integral
        // type and would otherwise be sent as 0 or 1 instead of text. Other integers widen to 64
        // bits and floats to double.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) params.push_back({name, v});
                else if constexpr (std::is_same_v<V, bool>) params.push_back({name, std::string(PexilText::Bool(v))});
                else if constexpr (std::is_integral_v<V>) params.push_back({name, static_cast<std::int64_t>(v)});
                else if constexpr (std::is_floating_point_v<V>) params.push_back({name, static_cast<double>(v)});
                else return;  // a kind the service does not take
                sent[name] = value;
            },
            value);
    }
    Log(".CustomEvent key: " + key + " , dictionary: " + Pexil::ParametersText(sent));
    // Only the event name is cleaned; the parameter names go out as the caller wrote them.
    Service().LogEvent(CleanKey(key), params);
}
