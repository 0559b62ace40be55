#pragma once
// The SDK's ad-mediation module: loads and shows banners, interstitials and rewarded ads for the game through
// the core's MEDIATION_ entry points. Each format holds one pending load and one pending show.
//
// Every caller hears back: a request that replaces a pending one answers the earlier caller with a failure, a
// load or show the service never answers fails after loadTimeoutSeconds / showTimeoutSeconds, and a rewarded ad
// that reports "hidden" before its reward waits lateRewardSeconds for the reward before it fails.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/IMediationService.h"
#include "foundation/IServicesSdk.h"
#include "monetization/sdk/IPexilThirdPartySdk.h"
#include "monetization/sdk/IPexilThirdPartySdkAsyncInitialization.h"

class PexilMediationModule : public engine::Component,
                             public IPexilThirdPartySdk,
                             public IPexilThirdPartySdkAsyncInitialization {
public:
    using SuccessAction = IServicesSdk::SuccessAction;
    using FailAction = IServicesSdk::FailAction;

    static constexpr const char* TemplateId = "fHczTMzX8";
    static constexpr const char* FailSafeText =
        "Manually failing as a failsafe, as we received ad hidden event before others, which is an unexpected "
        "behaviour; but can happen sometimes";
    static constexpr const char* SupersededText = "superseded by a newer request";
    static constexpr const char* TimedOutText = "the ad service did not answer in time";

    /// [Units: s, real time]
    float loadTimeoutSeconds = 15.0f;
    float showTimeoutSeconds = 120.0f;
    float lateRewardSeconds = 0.5f;

    std::string DpsTemplateIdOrName() const override { return TemplateId; }
    /// Not supported: the module starts asynchronously (logs an error).
    void Initialize(const PexilModuleInit& init) override;
    engine::Routine InitializeAsync(PexilModuleInit init) override;

    void ShowBanner();
    void DestroyBanner();
    void HasInterstitial(SuccessAction onSuccess, FailAction onFail);
    void ShowInterstitial(SuccessAction onSuccess, FailAction onFail);
    void HasRewarded(SuccessAction onSuccess, FailAction onFail);
    void ShowRewarded(SuccessAction onSuccess, FailAction onFail);

    bool IsInitialized() const { return _initialized; }
    bool HasConsent() const { return _hasConsent; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// One pending request's callbacks; `id` tells a time-out which request it belongs to.
    struct Pending {
        SuccessAction onSuccess;
        FailAction onFail;
        std::uint64_t id = 0;
        bool IsSet() const { return id != 0; }
    };

    /// One full-screen format: its pending load and show.
    struct FullScreenAd {
        const char* name;
        bool rewarded;
        const std::string* adUnit;
        Pending load;
        Pending show;
    };

    bool IsReady(const FullScreenAd& ad) const;
    void Has(FullScreenAd& ad, SuccessAction onSuccess, FailAction onFail);
    void Show(FullScreenAd& ad, SuccessAction onSuccess, FailAction onFail);
    void Log(const std::string& line) const;
    void LogError(const std::string& line) const;
    engine::services::IMediationService& Service() const;
    void Store(Pending& slot, SuccessAction onSuccess, FailAction onFail, float timeoutSeconds);
    static Pending Take(Pending& slot);
    static void Succeed(Pending& slot);
    static void Fail(Pending& slot, const std::string& text);
    void Revenue(const char* line, const engine::services::AdInfo& info);
    void SubscribeAds();

    bool _hasConsent = false;
    bool _initialized = false;
    bool _sdkEventSubscribed = false;
    std::string _sdkKey;
    std::string _adUnitIdBanner;
    std::string _adUnitIdInterstitial;
    std::string _adUnitIdRewarded;
    FullScreenAd _interstitial{"Interstitial", false, &_adUnitIdInterstitial, {}, {}};
    FullScreenAd _rewarded{"Rewarded", true, &_adUnitIdRewarded, {}, {}};
    std::uint64_t _nextId = 1;
};
