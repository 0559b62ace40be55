#pragma once
// The ad-mediation service's local stand-in. It serves placeholder ads drawn by the immediate-mode GUI: a
// banner strip at the bottom centre and full-screen interstitial and rewarded ads that close by themselves
// after `adSeconds` (a rewarded ad closed early with "Close" pays no reward). Loads take `loadSeconds` of real
// time. Each format follows a script, so tests can make it fail in every way a real service can.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/IMediationService.h"
#include "engine/services/ServiceCallLog.h"

namespace engine::services {

enum class AdScript {
    Ready,               ///< loads, shows, pays its reward and closes
    LoadFailure,         ///< every load fails
    ShowFailure,         ///< loads; every show fails
    ClosedBeforeReward,  ///< loads and shows; closes without a reward
    NeverAnswers,        ///< loads never complete
};

struct LocalMediationOptions {
    float initSeconds = 0.0f;  ///< 0: the service reports itself initialised at once
    float loadSeconds = 0.2f;
    float adSeconds = 3.0f;
    AdScript banner = AdScript::Ready;
    AdScript interstitial = AdScript::Ready;
    AdScript rewarded = AdScript::Ready;
    std::string networkName = "LocalTestNetwork";
    double revenuePerImpression = 0.001;
    int rewardAmount = 1;
    std::string rewardLabel = "reward";
};

class LocalMediationService : public IMediationService {
public:
    static constexpr const char* CloseText = "Close";

    LocalMediationService(LocalMediationOptions options, ServiceCallLog* log);
    ~LocalMediationService() override;

    void Update(float unscaledDeltaTime) override;

    void SetUserId(const std::string& userId) override;
    void SetHasUserConsent(bool consent) override;
    void SetDoNotSell(bool doNotSell) override;
    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }

    void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnit, Color color) override;
    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void ShowBanner(const std::string& adUnit) override;
    void DestroyBanner(const std::string& adUnit) override;

    bool IsInterstitialReady(const std::string& adUnit) const override;
    void LoadInterstitial(const std::string& adUnit) override;
    void ShowInterstitial(const std::string& adUnit) override;
    bool IsRewardedAdReady(const std::string& adUnit) const override;
    void LoadRewardedAd(const std::string& adUnit) override;
    void ShowRewardedAd(const std::string& adUnit) override;

    LocalMediationOptions& Options() { return _options; }
    /// A full-screen ad is on screen.
    bool IsShowingAd() const { return _showing != nullptr; }
    /// Closes the full-screen ad as the player's "Close" does.
    void CloseAd();

private:
    struct FullScreen {
        const char* format = "";
        AdFormatEvents* events = nullptr;
        AdScript* script = nullptr;
        bool loaded = false;
        bool loading = false;
        std::string adUnit;
    };
    struct Pending {
        float remaining;
        std::function<void()> action;
    };

    void After(float seconds, std::function<void()> action);
    void Load(FullScreen& ad, const std::string& adUnit);
    void Show(FullScreen& ad, const std::string& adUnit);
    void Close(bool rewardEarned);
    AdInfo Info(const char* format, const std::string& adUnit) const;
    void Draw();

    LocalMediationOptions _options;
    ServiceCallLog* _log;
    bool _initialized = false;
    bool _initStarted = false;
    FullScreen _interstitial;
    FullScreen _rewarded;
    FullScreen* _showing = nullptr;
    float _showingLeft = 0.0f;
    std::string _bannerUnit;
    bool _bannerLoaded = false;
    bool _bannerVisible = false;
    Color _bannerColor = Color::White();
    std::vector<Pending> _pending;
    int _drawPass = 0;
};

} // namespace engine::services
