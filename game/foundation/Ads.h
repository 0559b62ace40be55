#pragma once
// The current runtime's way to the ad facade. The scene composition sets the AdManager here; callers use
// Ads::Current() as they would the facade. While none is set every call is refused with a log line: a
// rewarded request answers its failure action (when given) with NotSetText and grants nothing.
#include "engine/core/EngineSystem.h"
#include "foundation/IAdManager.h"

class Ads : public engine::EngineSystem, public IAdManager {
public:
    static constexpr const char* NotSetText = "ad manager not set";

    /// The current runtime's access point (created on first use).
    static Ads& Current();

    /// Hands over the facade (null: none). The facade must call Clear(itself) before it goes.
    void Set(IAdManager* manager) { _manager = manager; }
    /// Withdraws `manager` when it is the one set.
    void Clear(const IAdManager* manager) {
        if (_manager == manager) _manager = nullptr;
    }
    bool IsSet() const { return _manager != nullptr; }

    void ShowRewarded(RewardAction onRewardedWatched, NotFinishedAction onRewardedNotFinished) override;
    void ShowInterstitial() override;
    void CallBanner() override;
    void HideBanner() override;

private:
    static void Refuse(const char* call);

    IAdManager* _manager = nullptr;
};
