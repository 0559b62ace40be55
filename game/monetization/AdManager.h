#pragma once
// The game's only door to ads, over the services SDK (reached through ServicesSdk::Current(), where the scene
// composition put the SDK core). Rewarded views grant through the caller's callback, interstitials follow a
// countdown of scaled time, and the banner shows unless the ad removal was bought; with the ad removal
// rewarded offers grant at once without an ad.
#include "foundation/IAdManager.h"
#include "foundation/Singleton.h"

struct AdsContent;

class AdManager : public Singleton<AdManager>, public IAdManager {
public:
    static constexpr const char* InterstitialShownEvent = "InterstitalAdShown";
    static constexpr const char* RewardedShownEvent = "RewardedAdShown";

    bool autoIntersititial = false;
    bool banner = false;
    float interstitialTimeThreshold = 0.0f;
    float interstitialTimer = 0.0f;
    float addToIntersititalTimerAfterRewardedWatched = 0.0f;

    /// Takes the five settings of content/ads.json.
    void Configure(const AdsContent& content);

    void ShowRewarded(RewardAction onRewardedWatched, NotFinishedAction onRewardedNotFinished) override;
    void ShowInterstitial() override;
    void CallBanner() override;
    void HideBanner() override;
    /// Readiness queries without callbacks: the mediation service loads an ad of the kind when none is ready.
    void CallHasIntersititial();
    void CallHasRewarded();

protected:
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool NoAdsPurchased();
};
