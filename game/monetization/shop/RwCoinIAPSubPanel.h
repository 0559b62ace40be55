#pragma once
// Coin packs bought with gems, and the daily coin offer: the first claim of a period is free, the second is
// paid with a rewarded ad (the counter's cap, 2, counts both). The counter refreshes at the first UTC
// midnight after the first claim.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "monetization/shop/IAPShopSubPanel.h"

class DailyRewardedCounter;

class RwCoinIAPSubPanel : public IAPShopSubPanel {
public:
    std::vector<IAPUiDisplay> coinDisplays;
    engine::Handle<engine::ui::Button> freeButton;
    engine::Handle<engine::ui::Button> rewardedButton;

    void FreeClicked();
    void RewardedClicked();
    /// Shows the offer that the counter's uses allow: 0 the free one, 1 the rewarded one, more neither.
    void ShowOffer();
    DailyRewardedCounter* Counter();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool free, bool rewarded);
    void GrantCoin1();

    engine::Handle<DailyRewardedCounter> _dailyRewardedCounter;
};
