/*
 * Connects the core's static mediation actions to the engine's ad service. Handlers go in at
 * OnCreate and ad events at OnEnable; InitializeAsync must run before an ad is asked for, since it
 * fills in the ad unit ids. A full-screen request passes through Has or Show, which park the
 * caller's callbacks in a slot with Store, and a later service event or timer empties that slot
 * through Succeed or Fail. The slot's id shows whether a given request is still the one waiting.
 * In the editor, full-screen requests succeed at once and banner calls do nothing.
 */
#include "monetization/sdk/PexilMediationModule.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/Services.h"
#include "monetization/sdk/Pexil.h"
#include "monetization/sdk/PexilText.h"

using engine::services::AdError;
using engine::services::AdInfo;
using engine::services::AdReward;

namespace {
bool InEditor() { return engine::Application::IsEditor(); }
// Joins both parts into the single text a FailAction takes: code "204" with message "no fill"
// gives "204 : no fill".
std::string ErrorText(const AdError& error) { return error.code + " : " + error.message; }
} // namespace

// The line is glued to the object's name with no separator, so callers supply the dot: an object
// named "Ads" and ".ShowBanner" give "Ads.ShowBanner".
void PexilMediationModule::Log(const std::string& line) const { engine::Log::Info(GetGameObject().Name() + line); }
void PexilMediationModule::LogError(const std::string& line) const {
    engine::Log::Error(GetGameObject().Name() + line);
}

// Looked up on each call, so the module keeps no reference to the service. It needs a current
// runtime, hence the checks in OnDisable and OnDestroy.
engine::services::IMediationService& PexilMediationModule::Service() const {
    return engine::services::Services::Current().Mediation();
}

// The handlers capture this and sit in static slots of Pexil, so an action set here needs its
// matching Clear in OnDestroy; otherwise the core would call into a destroyed module.
void PexilMediationModule::OnCreate() {
    Pexil::ActionMediationInitAsync.Set(this, [this](PexilModuleInit init) { return InitializeAsync(std::move(init)); });
    Pexil::ActionMediationShowBanner.Set(this, [this] { ShowBanner(); });
    Pexil::ActionMediationDestroyBanner.Set(this, [this] { DestroyBanner(); });
    Pexil::ActionMediationHasInterstitial.Set(this, [this](SuccessAction s, FailAction f) { HasInterstitial(std::move(s), std::move(f)); });
    Pexil::ActionMediationShowInterstitial.Set(this, [this](SuccessAction s, FailAction f) { ShowInterstitial(std::move(s), std::move(f)); });
    Pexil::ActionMediationHasRewarded.Set(this, [this](SuccessAction s, FailAction f) { HasRewarded(std::move(s), std::move(f)); });
    Pexil::ActionMediationShowRewarded.Set(this, [this](SuccessAction s, FailAction f) { ShowRewarded(std::move(s), std::move(f)); });
}

void PexilMediationModule::OnDestroy() {
    Pexil::ActionMediationInitAsync.Clear(this);
    Pexil::ActionMediationShowBanner.Clear(this);
    Pexil::ActionMediationDestroyBanner.Clear(this);
    Pexil::ActionMediationHasInterstitial.Clear(this);
    Pexil::ActionMediationShowInterstitial.Clear(this);
    Pexil::ActionMediationHasRewarded.Clear(this);
    Pexil::ActionMediationShowRewarded.Clear(this);
    // OnDisable leaves this one subscription in place, so it is dropped here. At shutdown the
    // runtime may already be gone, and then Service() must not be called.
    if (engine::Runtime::HasCurrent()) Service().sdkInitialized.UnsubscribeOwner(this);
}

void PexilMediationModule::OnEnable() {
    auto& service = Service();
    // Because this subscription outlasts OnDisable, the flag keeps it to one per object; without
    // it, switching the module off and on would add a second handler.
    if (!_sdkEventSubscribed) {
        _sdkEventSubscribed = true;
        service.sdkInitialized.Subscribe(*this, [this] {
                // In the editor _initialized stays false: this returns early, and InitializeAsync
                // ends before it would wait for the flag.
                if (InEditor()) return;
                _initialized = true;
                Log(".OnSdkInitializedEvent");
            });
    }
    // Runs on each enable to restore what OnDisable removed. Calling it twice in a row would
    // double the handlers, and with them the revenue reports.
    SubscribeAds();
}

void PexilMediationModule::OnDisable() {
    if (!engine::Runtime::HasCurrent()) return;
    auto& service = Service();
    // The same eleven events are cleared for each format, including ones SubscribeAds leaves
    // unused, such as banner.hidden. An event outside this list needs a line here as soon as
    // SubscribeAds uses it.
    for (engine::services::AdFormatEvents* events : {&service.banner, &service.interstitial, &service.rewarded}) {
        events->loaded.UnsubscribeOwner(this);
        events->loadFailed.UnsubscribeOwner(this);
        events->displayed.UnsubscribeOwner(this);
        events->displayFailed.UnsubscribeOwner(this);
        events->clicked.UnsubscribeOwner(this);
        events->revenuePaid.UnsubscribeOwner(this);
        events->reviewCreativeIdGenerated.UnsubscribeOwner(this);
        events->hidden.UnsubscribeOwner(this);
        events->expanded.UnsubscribeOwner(this);
        events->collapsed.UnsubscribeOwner(this);
        events->rewardReceived.UnsubscribeOwner(this);
    }
}

void PexilMediationModule::SubscribeAds() {
    auto& service = Service();
    // Banner.
    service.banner.loaded.Subscribe(*this, [this](const std::string& unit, const AdInfo&) {
            Log(".OnAdLoadedEventBanner");
            // ShowBanner below only creates the banner; it is put on screen here, once the service
            // reports it loaded.
            Service().ShowBanner(unit);
        });
    // Banner requests carry no callbacks, so a failure ends in the log and touches no slot.
    service.banner.loadFailed.Subscribe(*this, [this](const std::string&, const AdError& e) {
            Log(".OnAdLoadFailedEventBanner, code: " + e.code + ", description: " + e.message);
        });
    service.banner.clicked.Subscribe(*this, [this](const std::string&, const AdInfo&) { Log(".OnAdClickedEventBanner"); });
    service.banner.revenuePaid.Subscribe(*this, [this](const std::string&, const AdInfo& info) { Revenue(".OnAdRevenuePaidEventBanner adInfo:", info); });
    service.banner.reviewCreativeIdGenerated.Subscribe(*this, [this](const std::string&, const std::string& id, const AdInfo&) {
            Log(".OnAdReviewCreativeIdGeneratedEventBanner creativeId: " + id);
        });
    service.banner.expanded.Subscribe(*this, [this](const std::string&, const AdInfo&) { Log(".OnAdExpandedEventBanner"); });
    service.banner.collapsed.Subscribe(*this, [this](const std::string&, const AdInfo&) { Log(".OnAdCollapsedEventBanner"); });

    // Interstitials.
    service.interstitial.loaded.Subscribe(*this, [this](const std::string&, const AdInfo&) {
            Log(".OnAdLoadedEventInterstitial");
            // The event names an ad unit, not a request, so it answers whichever load is pending.
            // If the time-out has already emptied the slot, nothing is called, and a later Has can
            // still find the ad ready.
            Succeed(_interstitial.load);
        });
    service.interstitial.loadFailed.Subscribe(*this, [this](const std::string&, const AdError& e) {
            Log(".OnAdLoadFailedEventInterstitial, code: " + e.code + ", description: " + e.message);
            Fail(_interstitial.load, ErrorText(e));
        });
    service.interstitial.displayed.Subscribe(*this, [this](const std::string&, const AdInfo&) { Log(".OnAdDisplayedEventInterstitial"); });
    service.interstitial.displayFailed.Subscribe(*this, [this](const std::string&, const AdError& e, const AdInfo&) {
            Log(".OnAdDisplayFailedEventInterstitial, code: " + e.code + ", description: " + e.message);
            Fail(_interstitial.show, ErrorText(e));
        });
    service.interstitial.clicked.Subscribe(*this, [this](const std::string&, const AdInfo&) { Log(".OnAdClickedEventInterstitial"); });
    service.interstitial.revenuePaid.Subscribe(*this, [this](const std::string&, const AdInfo& info) { Revenue(".OnAdRevenuePaidEventInterstitial adInfo:", info); });
    service.interstitial.reviewCreativeIdGenerated.Subscribe(*this, [this](const std::string&, const std::string& id, const AdInfo&) {
            Log(".OnAdReviewCreativeIdGeneratedEventInterstitial creativeId: " + id);
        });
    service.interstitial.hidden.Subscribe(*this, [this](const std::string&, const AdInfo&) {
            Log(".OnAdHiddenEventInterstitial");
            // The caller is answered when the ad closes; the displayed event only logs. The
            // success callback can therefore take the player onward without running beneath the
            // ad.
            Succeed(_interstitial.show);
        });

    // Rewarded ads.
    service.rewarded.loaded.Subscribe(*this, [this](const std::string&, const AdInfo&) {
            Log(".OnAdLoadedEventRewarded");
            Succeed(_rewarded.load);
        });
    service.rewarded.loadFailed.Subscribe(*this, [this](const std::string&, const AdError& e) {
            Log(".OnAdLoadFailedEventRewarded, code: " + e.code + ", description: " + e.message);
            Fail(_rewarded.load, ErrorText(e));
        });
    service.rewarded.displayed.Subscribe(*this, [this](const std::string&, const AdInfo&) { Log(".OnAdDisplayedEventRewarded"); });
    service.rewarded.displayFailed.Subscribe(*this, [this](const std::string&, const AdError& e, const AdInfo&) {
            Log(".OnAdDisplayFailedEventRewarded, code :  " + e.code + ", description : " + e.message);
            Fail(_rewarded.show, ErrorText(e));
        });
    service.rewarded.clicked.Subscribe(*this, [this](const std::string&, const AdInfo&) { Log(".OnAdClickedEventRewarded"); });
    service.rewarded.revenuePaid.Subscribe(*this, [this](const std::string&, const AdInfo& info) { Revenue(".OnAdRevenuePaidEventRewarded adInfo:", info); });
    service.rewarded.reviewCreativeIdGenerated.Subscribe(*this, [this](const std::string&, const std::string& id, const AdInfo&) {
            Log(".OnAdReviewCreativeIdGeneratedEventRewarded creativeId: " + id);
        });
    service.rewarded.rewardReceived.Subscribe(*this, [this](const std::string&, const AdReward& reward, const AdInfo&) {
            Log(".OnAdReceivedRewardEventRewarded, amount = " + std::to_string(reward.amount) + " name = " + reward.label);
            // For a rewarded ad the reward is the success, not the closing. This empties the slot,
            // so a hidden event that follows finds nothing pending and returns.
            Succeed(_rewarded.show);
        });
    service.rewarded.hidden.Subscribe(*this, [this](const std::string&, const AdInfo&) {
            Log(".OnAdHiddenEventRewarded");
            if (!_rewarded.show.IsSet()) return;
            // No reward yet: some services send it just after "hidden"; it may still come for a moment.
            const std::uint64_t id = _rewarded.show.id;
            // The id is captured by value so that the delayed check recognises its own show. If
            // show 7 is hidden at 10.0 s, the check runs at 10.5 s by default: a reward received
            // meanwhile has left id 0, and a newer show has left a higher id, so neither is failed
            // by mistake.
            auto failSafe = [this, id] {
                if (_rewarded.show.id == id) Fail(_rewarded.show, FailSafeText);
            };
            // A wait of zero or less turns the grace time off and fails the show inside the event
            // itself.
            if (lateRewardSeconds <= 0.0f) failSafe();
            else engine::DelayedCall::After(lateRewardSeconds, failSafe, true, this);
        });
}

void PexilMediationModule::Initialize(const PexilModuleInit&) {
    LogError(".Initialize is not supported: the mediation module starts asynchronously");
}

// Taking init by value lets the coroutine's own frame hold the consent functions, whatever happens
// to the caller's copy.
engine::Routine PexilMediationModule::InitializeAsync(PexilModuleInit init) {
    if (InEditor()) co_return;
    Log(".Initialize start");
    auto& service = Service();
    // Consent, user id and the do-not-sell choice reach the service before InitializeSdk, so it
    // starts with them in force. The user id is passed on only with consent.
    _hasConsent = init.getConsentByTemplateIdOrName(TemplateId);
    if (_hasConsent) service.SetUserId(init.getUserId());
    service.SetHasUserConsent(_hasConsent);
    service.SetDoNotSell(init.getCcpaFlag());
    // Without a configuration object the key and ids keep their present values and the start still
    // goes ahead.
    if (const auto& config = Pexil::PexilConfigObject) {
        _sdkKey = config->mediation_sdkKey();
        _adUnitIdBanner = config->mediation_adUnitAndroidBanner();
        _adUnitIdInterstitial = config->mediation_adUnitAndroidInterstitial();
        _adUnitIdRewarded = config->mediation_adUnitAndroidRewarded();
    }
    service.SetSdkKey(_sdkKey);
    service.InitializeSdk();
    // The sdkInitialized handler may set the flag during InitializeSdk itself, so it is tested
    // before suspending.
    if (!_initialized) co_await engine::WaitUntil([this] { return _initialized; });
    Log(".Initialize end");
}

// An earlier request in the slot is failed first, because its callbacks are about to be
// overwritten. The new request then draws a fresh id; ids start at 1, which leaves 0 to mean an
// empty slot.
void PexilMediationModule::Store(Pending& slot, SuccessAction onSuccess, FailAction onFail, float timeoutSeconds) {
    Fail(slot, SupersededText);
    slot.onSuccess = std::move(onSuccess);
    slot.onFail = std::move(onFail);
    slot.id = _nextId++;
    const std::uint64_t id = slot.id;
    // The timer keeps this address, so the slot must live as long as the module. The load and show
    // members of _interstitial and _rewarded do; a local Pending would not.
    Pending* target = &slot;
    engine::DelayedCall::After(
        timeoutSeconds,
        [this, target, id] {
            // An answered request does not cancel its timer; the timer just finds another id. If
            // load 4 is answered after 3 s, the slot holds 0, or 5 once a new load is stored, and
            // the timer for 4 does nothing at 15 s.
            if (target->id != id) return;
            LogError(" an ad request timed out: " + std::string(TimedOutText));
            Fail(*target, TimedOutText);
        },
        true, this);
}

// Moving a Pending copies its id and need not empty its callbacks, so the slot is reset explicitly
// to make IsSet() false.
PexilMediationModule::Pending PexilMediationModule::Take(Pending& slot) {
    Pending taken = std::move(slot);
    slot = Pending{};
    return taken;
}

// The slot is emptied before the callback runs, so the callback may start a new request on the
// same slot without losing it afterwards. On an empty slot this does nothing.
void PexilMediationModule::Succeed(Pending& slot) {
    Pending taken = Take(slot);
    if (taken.onSuccess) taken.onSuccess();
}

void PexilMediationModule::Fail(Pending& slot, const std::string& text) {
    Pending taken = Take(slot);
    if (taken.onFail) taken.onFail(text);
}

void PexilMediationModule::Revenue(const char* line, const AdInfo& info) {
    Log(line + info.ToString());
    // With no attribution handler set, the revenue is only logged. The currency is fixed: the
    // amount is passed on as it came, labelled USD.
    if (auto report = Pexil::ActionAttributionAdRevenueEventMediation.Get()) report(info.networkName, info.revenue, "USD");
}

void PexilMediationModule::ShowBanner() {
    if (InEditor()) return;
    Log(".ShowBanner");
    auto& service = Service();
    // Both settings belong to the ad unit and are made before CreateBanner, so that the banner is
    // built with them.
    service.SetBannerExtraParameter(_adUnitIdBanner, "adaptive_banner", "false");
    service.SetBannerBackgroundColor(_adUnitIdBanner, engine::Color(1, 1, 1, 1));
    service.CreateBanner(_adUnitIdBanner, engine::services::BannerPosition::BottomCenter);
}

void PexilMediationModule::DestroyBanner() {
    if (InEditor()) return;
    Log(".DestroyBanner");
    Service().DestroyBanner(_adUnitIdBanner);
}

bool PexilMediationModule::IsReady(const FullScreenAd& ad) const {
    // adUnit points at the module's own id string, so this sees the id that InitializeAsync stored
    // after the FullScreenAd was built.
    return ad.rewarded ? Service().IsRewardedAdReady(*ad.adUnit) : Service().IsInterstitialReady(*ad.adUnit);
}

void PexilMediationModule::Has(FullScreenAd& ad, SuccessAction onSuccess, FailAction onFail) {
    if (InEditor()) {
        if (onSuccess) onSuccess();
        return;
    }
    const std::string name = std::string("Has") + ad.name;
    Log(name + " start");
    if (IsReady(ad)) {
        Succeed(ad.load);  // an earlier caller's load has come in as well
        Log(name + " end was ready");
        if (onSuccess) onSuccess();
        return;
    }
    // Stored before the load is requested: a service that answered inside the call would otherwise
    // find an empty slot, and the caller would hear only the time-out.
    Store(ad.load, std::move(onSuccess), std::move(onFail), loadTimeoutSeconds);
    Log(name + " end loading");
    if (ad.rewarded) Service().LoadRewardedAd(*ad.adUnit);
    else Service().LoadInterstitial(*ad.adUnit);
}

void PexilMediationModule::Show(FullScreenAd& ad, SuccessAction onSuccess, FailAction onFail) {
    if (InEditor()) {
        if (onSuccess) onSuccess();
        return;
    }
    const std::string name = std::string(".Show") + ad.name;
    Log(name + " start");
    if (IsReady(ad)) {
        // The time limit runs from here until the ad is closed or rewarded, so it has to cover the
        // whole viewing. At the default 120 s, an interstitial still open after two minutes is
        // answered with a time-out.
        Store(ad.show, std::move(onSuccess), std::move(onFail), showTimeoutSeconds);
        if (ad.rewarded) Service().ShowRewardedAd(*ad.adUnit);
        else Service().ShowInterstitial(*ad.adUnit);
        Log(name + " end showing");
        return;
    }
    // The format's name fills both places, as in ".ShowRewarded end error: you must invoke
    // HasRewarded first!".
    const std::string error = name + " end error: you must invoke Has" + ad.name + " first!";
    LogError(error);
    // An ad already on screen keeps its own caller's callbacks.
    if (onFail) onFail(GetGameObject().Name() + error);
}

// This and the next three entry points differ only in the FullScreenAd they pass and in Has or
// Show. Load and show have separate slots, so asking for the next ad does not supersede a show in
// progress.
void PexilMediationModule::HasInterstitial(SuccessAction onSuccess, FailAction onFail) {
    Has(_interstitial, std::move(onSuccess), std::move(onFail));
}
void PexilMediationModule::ShowInterstitial(SuccessAction onSuccess, FailAction onFail) {
    Show(_interstitial, std::move(onSuccess), std::move(onFail));
}
void PexilMediationModule::HasRewarded(SuccessAction onSuccess, FailAction onFail) {
    Has(_rewarded, std::move(onSuccess), std::move(onFail));
}
void PexilMediationModule::ShowRewarded(SuccessAction onSuccess, FailAction onFail) {
    Show(_rewarded, std::move(onSuccess), std::move(onFail));
}
