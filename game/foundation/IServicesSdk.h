#pragma once
// What the game asks of the services SDK: the ad and analytics entry points. Lower subsystems (the pub,
// chests, piles, upgrades, the daily gift, the play-time analytics) reach the SDK only through this; the
// monetization subsystem's core implements it and the scene composition hands it to ServicesSdk.
#include <functional>
#include <string>

class IServicesSdk {
public:
    using SuccessAction = std::function<void()>;
    using FailAction = std::function<void(const std::string&)>;

    virtual ~IServicesSdk() = default;

    virtual void MEDIATION_ShowBanner() = 0;
    virtual void MEDIATION_DestroyBanner() = 0;
    /// `onSuccess` once an interstitial is ready (loaded first when needed), `onFail(text)` when loading
    /// failed. Either may be empty.
    virtual void MEDIATION_HasInterstitial(SuccessAction onSuccess, FailAction onFail) = 0;
    /// `onSuccess` when the ad was shown and closed, `onFail(text)` when showing failed.
    virtual void MEDIATION_ShowInterstitial(SuccessAction onSuccess, FailAction onFail) = 0;
    virtual void MEDIATION_HasRewarded(SuccessAction onSuccess, FailAction onFail) = 0;
    /// `onSuccess` when the reward was earned, `onFail(text)` when showing failed or the ad closed early.
    virtual void MEDIATION_ShowRewarded(SuccessAction onSuccess, FailAction onFail) = 0;
    /// A named event; NaN means the event carries no value.
    virtual void ANALYTICS_CustomEvent(const std::string& key, float value) = 0;
};
