/*
 * Decides when ads may appear and passes the requests to the services SDK. Both full-screen kinds
 * go through two steps: a readiness query, whose callback then shows the ad. The interstitial
 * timer links them, since Update counts it down, a shown interstitial resets it and a watched
 * rewarded ad extends it. Callbacks may outlive the manager, so they reach it through a handle.
 */
#include "monetization/AdManager.h"

#include <limits>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "foundation/Ads.h"
#include "foundation/AdsContent.h"
#include "foundation/SaveManager.h"
#include "foundation/ServicesSdk.h"

void AdManager::Configure(const AdsContent& content) {
    autoIntersititial = content.autoIntersititial;
    banner = content.banner;
    interstitialTimeThreshold = content.interstitialTimeThreshold;
    // This is the running countdown itself, so configuring again also restarts it from the
    // content's value.
    interstitialTimer = content.interstitialTimer;
    addToIntersititalTimerAfterRewardedWatched = content.addToIntersititalTimerAfterRewardedWatched;
}

bool AdManager::NoAdsPurchased() {
    const SaveManager* save = SaveManager::Instance();
    // Without a save manager the removal counts as not bought.
    return save != nullptr && save->state.noAdsPurchased;
}

void AdManager::OnStart() {
    CallHasIntersititial();
    CallHasRewarded();
    if (banner) CallBanner();
}

void AdManager::OnDestroy() { Ads::Current().Clear(this); }

void AdManager::Update() {
    // At zero or below the countdown rests. The frame that crosses zero makes one attempt, and
    // counting goes on only once the timer is positive again.
    if (!autoIntersititial || interstitialTimer <= 0.0f) return;
    interstitialTimer -= engine::Time::DeltaTime();
    if (interstitialTimer <= 0.0f) ShowInterstitial();
}

// The banner follows the shop opening and closing, also while the scene is torn down after the SDK went:
// without an SDK there is no banner to show or remove.
void AdManager::CallBanner() {
    if (banner && !NoAdsPurchased() && ServicesSdk::Current().IsSet()) ServicesSdk::Current().MEDIATION_ShowBanner();
}

void AdManager::HideBanner() {
    // Unlike CallBanner this does not ask about the ad removal, so a banner already on screen can
    // still be taken down after the purchase.
    if (banner && ServicesSdk::Current().IsSet()) ServicesSdk::Current().MEDIATION_DestroyBanner();
}

void AdManager::CallHasIntersititial() { ServicesSdk::Current().MEDIATION_HasInterstitial(nullptr, nullptr); }

void AdManager::CallHasRewarded() { ServicesSdk::Current().MEDIATION_HasRewarded(nullptr, nullptr); }

void AdManager::ShowInterstitial() {
    // The timer also holds back direct callers: while it is above zero the request is dropped, not
    // queued.
    if (interstitialTimer > 0.0f || NoAdsPurchased()) return;
    engine::Handle<AdManager> self(this);
    ServicesSdk::Current().MEDIATION_HasInterstitial(
        [self] {
            AdManager* manager = self.Get();
            if (manager == nullptr) return;
            // Reset as soon as an ad is ready and before it is shown, so another request meanwhile
            // is stopped by the timer check.
            manager->interstitialTimer = manager->interstitialTimeThreshold;
            ServicesSdk::Current().MEDIATION_ShowInterstitial(
                [] {
                    ServicesSdk::Current().ANALYTICS_CustomEvent(InterstitialShownEvent,
                                                                 std::numeric_limits<float>::quiet_NaN());
                },
                nullptr);
        },
        nullptr);
}

void AdManager::ShowRewarded(RewardAction onRewardedWatched, NotFinishedAction onRewardedNotFinished) {
    // Owners of the ad removal get the reward at once, and the timer is not extended because no ad
    // was watched.
    if (NoAdsPurchased()) {
        if (onRewardedWatched) onRewardedWatched();
        return;
    }
    engine::Handle<AdManager> self(this);
    // The lambda is mutable so that the not-finished callback can be moved out of it; the reward
    // callback is copied.
    ServicesSdk::Current().MEDIATION_HasRewarded(
        [self, watched = std::move(onRewardedWatched), notFinished = std::move(onRewardedNotFinished)]() mutable {
            ServicesSdk::Current().MEDIATION_ShowRewarded(
                [self, watched] {
                    // The reward comes first and does not depend on the manager, so it is granted
                    // even if the manager was destroyed during the ad.
                    if (watched) watched();
                    ServicesSdk::Current().ANALYTICS_CustomEvent(RewardedShownEvent,
                                                                 std::numeric_limits<float>::quiet_NaN());
                    // With 20 seconds left and a bonus of 30, the next interstitial is 50 seconds
                    // away. A timer resting at zero starts counting again from 30.
                    if (AdManager* manager = self.Get())
                        manager->interstitialTimer += manager->addToIntersititalTimerAfterRewardedWatched;
                },
                std::move(notFinished));
        },
        nullptr);
}
