/*
 * Forwards each ad request to the manager that was set, or logs a refusal when there is none.
 */
#include "foundation/Ads.h"

#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

Ads& Ads::Current() { return engine::Runtime::Current().GetSystem<Ads>(); }

void Ads::Refuse(const char* call) {
    engine::Log::Warning(std::string("[Ads] ") + call + " refused: " + NotSetText);
}

void Ads::ShowRewarded(RewardAction onRewardedWatched, NotFinishedAction onRewardedNotFinished) {
    if (_manager) {
        _manager->ShowRewarded(std::move(onRewardedWatched), std::move(onRewardedNotFinished));
        // Both callbacks have been moved from by now, so the refusal path below must not run after
        // a forwarded request.
        return;
    }
    Refuse("ShowRewarded");
    // The failure action is optional, and calling an empty std::function would throw.
    if (onRewardedNotFinished) onRewardedNotFinished(NotSetText);
}

void Ads::ShowInterstitial() {
    if (_manager) _manager->ShowInterstitial();
    else Refuse("ShowInterstitial");
}

void Ads::CallBanner() {
    if (_manager) _manager->CallBanner();
    else Refuse("CallBanner");
}

void Ads::HideBanner() {
    if (_manager) _manager->HideBanner();
    else Refuse("HideBanner");
}
