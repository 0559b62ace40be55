#pragma once
// What the game asks of the ad facade. Every rewarded offer (chests, the daily gift, the pub's instant
// refresh, the storage upgrade, rewarded piles and spots, the shop's rewarded coins), the squad's wipe and the
// shop reach ads only through this; the monetization subsystem's AdManager implements it and the scene
// composition hands it to Ads::Current().
#include <functional>
#include <string>

class IAdManager {
public:
    using RewardAction = std::function<void()>;
    using NotFinishedAction = std::function<void(const std::string&)>;

    virtual ~IAdManager() = default;

    /// Shows a rewarded ad; `onRewardedWatched` once the reward is earned (at once, without an ad, when the ad
    /// removal was bought). `onRewardedNotFinished` (may be empty) gets the failure text when showing failed or
    /// the ad closed without reward. A failed load calls neither: no caller may wait on an answer.
    virtual void ShowRewarded(RewardAction onRewardedWatched, NotFinishedAction onRewardedNotFinished) = 0;
    /// Shows an interstitial when the countdown allows it.
    virtual void ShowInterstitial() = 0;
    /// Shows the banner (when the game uses one and the ad removal was not bought).
    virtual void CallBanner() = 0;
    /// Removes the banner.
    virtual void HideBanner() = 0;
};
