#pragma once
// The ad-mediation service's client: banners, interstitials and rewarded ads by ad-unit id, with the service's
// notifications as events. Notifications arrive on the main thread.
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/services/ServiceClient.h"

namespace engine::services {

/// One impression or loaded ad.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string format;
    std::string networkName;
    std::string placement;
    double revenue = 0.0;  ///< [Units: USD] of this impression

    std::string ToString() const;
};

struct AdError {
    std::string code;  ///< the error code's name
    std::string message;
};

struct AdReward {
    int amount = 0;
    std::string label;
};

enum class BannerPosition { TopCenter, BottomCenter };

/// The notifications of one ad format (banners use neither display nor reward events).
struct AdFormatEvents {
    Event<const std::string&, const AdInfo&> loaded;
    Event<const std::string&, const AdError&> loadFailed;
    Event<const std::string&, const AdInfo&> displayed;
    Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
    Event<const std::string&, const AdInfo&> clicked;
    Event<const std::string&, const AdInfo&> revenuePaid;
    Event<const std::string&, const std::string&, const AdInfo&> reviewCreativeIdGenerated;
    Event<const std::string&, const AdInfo&> hidden;
    Event<const std::string&, const AdInfo&> expanded;
    Event<const std::string&, const AdInfo&> collapsed;
    Event<const std::string&, const AdReward&, const AdInfo&> rewardReceived;
};

class IMediationService : public ServiceClient {
public:
    Event<> sdkInitialized;
    AdFormatEvents banner;
    AdFormatEvents interstitial;
    AdFormatEvents rewarded;

    /// The player's id (pseudonymous: never log it).
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    /// Starts the service; sdkInitialized follows.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, Color color) = 0;
    /// Creates and loads a banner; banner.loaded or banner.loadFailed follows.
    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;

    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual void ShowInterstitial(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual void ShowRewardedAd(const std::string& adUnit) = 0;
};

} // namespace engine::services
