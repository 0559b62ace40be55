/*
 * Plays an ad mediation SDK on a frame clock: loads, failures, displays and rewards follow the
 * scripts in the options and reach the game as events. Loads are queued through After, and Update
 * counts them down and runs them. Interstitial and rewarded ads share the FullScreen code and a
 * single _showing slot, while the banner keeps its own state. Update must run every frame, or
 * queued work never completes and a shown ad closes only through CloseAd.
 */
#include "engine/services/LocalMediationService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/debug/ImmediateGui.h"
#include "engine/platform/Screen.h"

namespace engine::services {

namespace {
constexpr const char* ServiceName = "mediation";
}

std::string AdInfo::ToString() const {
    return "[AdInfo adUnitIdentifier: " + adUnitIdentifier + ", format: " + format + ", networkName: " + networkName +
           ", placement: " + placement + ", revenue: " + std::to_string(revenue) + "]";
}

LocalMediationService::LocalMediationService(LocalMediationOptions options, ServiceCallLog* log)
    : _options(std::move(options)), _log(log) {
    // Each slot points at its own events and script, so Load, Show and Close need not know which
    // kind of ad they handle. The pointers lead into this same object, so a memberwise copy would
    // still refer to the original.
    _interstitial.format = "INTER";
    _interstitial.events = &interstitial;
    _interstitial.script = &_options.interstitial;
    _rewarded.format = "REWARDED";
    _rewarded.events = &rewarded;
    _rewarded.script = &_options.rewarded;
}

LocalMediationService::~LocalMediationService() {
    // The draw callback captures this and must not outlive it.
    if (_drawPass != 0 && Runtime::HasCurrent()) ImmediateGui::Get().Remove(_drawPass);
}

void LocalMediationService::After(float seconds, std::function<void()> action) {
    // A negative delay counts as zero, so the action runs in the first Update that finds it in the
    // queue.
    _pending.push_back({std::max(0.0f, seconds), std::move(action)});
}

void LocalMediationService::Update(float unscaledDeltaTime) {
    // Actions due now run in the order they were scheduled; those they schedule wait for the next frame.
    std::vector<Pending> due;
    // Due actions are moved out before any of them runs, because an action may call After, and
    // growing _pending would invalidate the iterator. With 0.05 s left and steps of 0.016 s, an
    // action falls due in the fourth Update.
    for (auto it = _pending.begin(); it != _pending.end();) {
        it->remaining -= unscaledDeltaTime;
        if (it->remaining <= 0.0f) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) p.action();
    // This comes after the due actions, so an ad shown by one of them loses the current step at
    // once: 5 s with a step of 0.1 s leaves 4.9 s in the same Update.
    if (_showing != nullptr) {
        _showingLeft -= unscaledDeltaTime;
        // Running out of time is the only way to close with the reward earned.
        if (_showingLeft <= 0.0f) Close(true);
    }
}

void LocalMediationService::SetUserId(const std::string& userId) {
    if (_log) _log->Record(ServiceName, "SetUserId", {{"userId", userId}});
}

void LocalMediationService::SetHasUserConsent(bool consent) {
    if (_log) _log->Record(ServiceName, "SetHasUserConsent", {{"consent", consent}});
}

void LocalMediationService::SetDoNotSell(bool doNotSell) {
    if (_log) _log->Record(ServiceName, "SetDoNotSell", {{"doNotSell", doNotSell}});
}

void LocalMediationService::SetSdkKey(const std::string& sdkKey) {
    // The key itself is a secret: only whether one was given is recorded.
    if (_log) _log->Record(ServiceName, "SetSdkKey", {{"given", !sdkKey.empty()}});
}

void LocalMediationService::InitializeSdk() {
    if (_log) _log->Record(ServiceName, "InitializeSdk");
    // Repeated calls are recorded but neither restart the delay nor raise sdkInitialized again.
    if (_initStarted) return;
    _initStarted = true;
    auto done = [this] {
        _initialized = true;
        sdkInitialized.Raise();
    };
    // Without a delay the event is raised before InitializeSdk returns, so listeners have to
    // subscribe beforehand.
    if (_options.initSeconds <= 0.0f) done();
    else After(_options.initSeconds, done);
}

AdInfo LocalMediationService::Info(const char* format, const std::string& adUnit) const {
    AdInfo info;
    info.adUnitIdentifier = adUnit;
    info.format = format;
    info.networkName = _options.networkName;
    info.placement = "";
    info.revenue = _options.revenuePerImpression;
    return info;
}

void LocalMediationService::SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                                    const std::string& value) {
    if (_log) _log->Record(ServiceName, "SetBannerExtraParameter", {{"adUnit", adUnit}, {"key", key}, {"value", value}});
}

void LocalMediationService::SetBannerBackgroundColor(const std::string& adUnit, Color color) {
    _bannerColor = color;
    if (_log) _log->Record(ServiceName, "SetBannerBackgroundColor", {{"adUnit", adUnit}});
}

void LocalMediationService::CreateBanner(const std::string& adUnit, BannerPosition position) {
    if (_log)
        _log->Record(ServiceName, "CreateBanner",
                     {{"adUnit", adUnit}, {"position", std::string(position == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter")}});
    // There is one banner slot: creating another unit takes it over, and the earlier unit's queued
    // load then finds a different id and raises nothing.
    _bannerUnit = adUnit;
    _bannerLoaded = false;
    if (_options.banner == AdScript::NeverAnswers) return;
    After(_options.loadSeconds, [this, adUnit] {
        if (_bannerUnit != adUnit) return;  // destroyed or replaced meanwhile
        if (_options.banner == AdScript::LoadFailure) {
            banner.loadFailed.Raise(adUnit, AdError{"NoFill", "No banner to show (scripted)"});
            return;
        }
        _bannerLoaded = true;
        banner.loaded.Raise(adUnit, Info("BANNER", adUnit));
        // Revenue falls due once the banner is both loaded and visible. This line covers a
        // ShowBanner that came before the load finished; ShowBanner covers the opposite order.
        if (_bannerVisible) banner.revenuePaid.Raise(adUnit, Info("BANNER", adUnit));
    });
    // The pass can be registered this early because it draws the banner only when it is loaded and
    // visible.
    Draw();
}

void LocalMediationService::ShowBanner(const std::string& adUnit) {
    if (_log) _log->Record(ServiceName, "ShowBanner", {{"adUnit", adUnit}});
    if (adUnit != _bannerUnit) return;
    // Remembered so that a second ShowBanner on a visible banner does not pay again.
    const bool wasVisible = _bannerVisible;
    _bannerVisible = true;
    if (_bannerLoaded && !wasVisible) banner.revenuePaid.Raise(adUnit, Info("BANNER", adUnit));
}

void LocalMediationService::DestroyBanner(const std::string& adUnit) {
    if (_log) _log->Record(ServiceName, "DestroyBanner", {{"adUnit", adUnit}});
    if (adUnit != _bannerUnit) return;
    // Clearing the id also disarms a queued load, whose comparison with the unit now fails.
    _bannerUnit.clear();
    _bannerLoaded = false;
    _bannerVisible = false;
}

bool LocalMediationService::IsInterstitialReady(const std::string& adUnit) const {
    // A slot holds one unit, so a loaded ad is ready only for the id it was requested with.
    return _interstitial.loaded && _interstitial.adUnit == adUnit;
}
void LocalMediationService::LoadInterstitial(const std::string& adUnit) { Load(_interstitial, adUnit); }
void LocalMediationService::ShowInterstitial(const std::string& adUnit) { Show(_interstitial, adUnit); }
bool LocalMediationService::IsRewardedAdReady(const std::string& adUnit) const {
    return _rewarded.loaded && _rewarded.adUnit == adUnit;
}
void LocalMediationService::LoadRewardedAd(const std::string& adUnit) { Load(_rewarded, adUnit); }
void LocalMediationService::ShowRewardedAd(const std::string& adUnit) { Show(_rewarded, adUnit); }

void LocalMediationService::Load(FullScreen& ad, const std::string& adUnit) {
    // The format becomes part of the recorded name, as in LoadINTER or ShowREWARDED.
    if (_log) _log->Record(ServiceName, std::string("Load") + ad.format, {{"adUnit", adUnit}});
    // While a load is under way further requests for this kind of ad are ignored, even for another
    // unit.
    if (ad.loading || (ad.loaded && ad.adUnit == adUnit)) return;
    ad.loading = true;
    ad.adUnit = adUnit;
    // The slot stays marked as loading, so later Load calls on it are recorded and do nothing
    // more.
    if (*ad.script == AdScript::NeverAnswers) return;
    // The slot is a member and lives as long as the queue; the lambda keeps its address so that it
    // changes the slot itself and not a copy.
    FullScreen* target = &ad;
    After(_options.loadSeconds, [this, target, adUnit] {
        // Cleared before either event, so a loadFailed handler can call Load again straight away.
        target->loading = false;
        if (*target->script == AdScript::LoadFailure) {
            target->events->loadFailed.Raise(adUnit, AdError{"NoFill", "No ad to show (scripted)"});
            return;
        }
        target->loaded = true;
        target->events->loaded.Raise(adUnit, Info(target->format, adUnit));
    });
}

void LocalMediationService::Show(FullScreen& ad, const std::string& adUnit) {
    if (_log) _log->Record(ServiceName, std::string("Show") + ad.format, {{"adUnit", adUnit}});
    const AdInfo info = Info(ad.format, adUnit);
    // A request refused because another ad is on screen leaves its own ad loaded, so it can still
    // be shown afterwards.
    if (!ad.loaded || ad.adUnit != adUnit || _showing != nullptr) {
        AdError error{"AdNotReady", _showing != nullptr ? "Another ad is on screen" : "No ad was loaded"};
        ad.events->displayFailed.Raise(adUnit, error, info);
        return;
    }
    ad.loaded = false;  // an ad is shown once
    // The loaded flag is already down, so a scripted failure uses the ad up and a new load is
    // needed.
    if (*ad.script == AdScript::ShowFailure) {
        ad.events->displayFailed.Raise(adUnit, AdError{"DisplayFailed", "The ad could not be shown (scripted)"}, info);
        return;
    }
    _showing = &ad;
    // The minimum keeps the countdown above zero at the start; an adSeconds of 0 closes after 0.01
    // s of updates.
    _showingLeft = std::max(0.01f, _options.adSeconds);
    ad.events->displayed.Raise(adUnit, info);
    ad.events->revenuePaid.Raise(adUnit, info);
    Draw();
}

// Closing early passes false, so a rewarded ad ends without its reward.
void LocalMediationService::CloseAd() { Close(false); }

void LocalMediationService::Close(bool rewardEarned) {
    FullScreen* ad = _showing;
    if (ad == nullptr) return;
    // The slot is freed before the events, so a handler may show the next ad at once; otherwise
    // Show would refuse it as another ad on screen.
    _showing = nullptr;
    const AdInfo info = Info(ad->format, ad->adUnit);
    // A reward needs a rewarded ad, a full countdown and a script other than ClosedBeforeReward.
    // It is raised before hidden, so a hidden handler already knows whether it came.
    if (ad == &_rewarded && rewardEarned && *ad->script != AdScript::ClosedBeforeReward)
        ad->events->rewardReceived.Raise(ad->adUnit, AdReward{_options.rewardAmount, _options.rewardLabel}, info);
    ad->events->hidden.Raise(ad->adUnit, info);
}

void LocalMediationService::Draw() {
    // One pass serves the banner and the full-screen ads and stays until destruction. Without a
    // runtime the handle remains 0, so a later call tries again.
    if (_drawPass != 0 || !Runtime::HasCurrent()) return;
    _drawPass = ImmediateGui::Get().Add([this](ImmediateGui& gui) {
        const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
        const int font = std::max(12, static_cast<int>(w * 0.035f));
        if (_bannerVisible && _bannerLoaded) {
            // The banner scales with the screen width from 320 x 50 at 540: a width of 1080 gives
            // 640 x 100.
            const float bw = std::min(w, 320.0f * w / 540.0f), bh = 50.0f * w / 540.0f;
            gui.Box(Rect((w - bw) * 0.5f, 0.0f, bw, bh), _bannerColor);
            gui.Label(Rect((w - bw) * 0.5f + bw * 0.05f, bh * 0.2f, bw * 0.9f, bh * 0.6f), "Test banner", font, Color::Black());
        }
        if (_showing == nullptr) return;
        const bool isRewarded = _showing == &_rewarded;
        gui.Box(Rect(0, 0, w, h), Color(0.1f, 0.1f, 0.14f, 1.0f));
        gui.Label(Rect(w * 0.1f, h * 0.6f, w * 0.8f, h * 0.06f), isRewarded ? "Test rewarded ad" : "Test interstitial",
                  font * 3 / 2);
        // Rounded up, so 4.2 s shows as 5 and 0 appears only when the time has run out.
        const int left = static_cast<int>(std::ceil(std::max(0.0f, _showingLeft)));
        gui.Label(Rect(w * 0.1f, h * 0.52f, w * 0.8f, h * 0.05f),
                  (isRewarded ? "Reward in " : "Closes in ") + std::to_string(left) + " s", font);
        gui.SetBackgroundColor(Color(0.3f, 0.32f, 0.38f, 1.0f));
        if (gui.Button(Rect(w * 0.7f, h * 0.9f, w * 0.25f, h * 0.06f), CloseText, font)) CloseAd();
    }, this);
}

} // namespace engine::services
