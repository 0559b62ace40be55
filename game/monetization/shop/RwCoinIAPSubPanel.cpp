/*
 * Fills the coin cards from the shop's data tables and runs the daily coin offer beside them.
 * Enabling the panel writes the texts, attaches the click handlers and shows the button that fits
 * the counter's count; disabling detaches the handlers again. Pack clicks go through the base's
 * gem payment, while both offer claims are recorded in the one DailyRewardedCounter and then pay
 * the Coin1 amount without gems.
 */
#include "monetization/shop/RwCoinIAPSubPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/Ads.h"
#include "foundation/DailyRewardedCounter.h"
#include "monetization/IAPShopDataManager.h"
#include "monetization/InAppPurchaseManager.h"

// Looked up on first use and again while the handle is empty, so callers need not wait for
// OnCreate but must handle null.
DailyRewardedCounter* RwCoinIAPSubPanel::Counter() {
    if (!_dailyRewardedCounter) _dailyRewardedCounter.Reset(GetComponent<DailyRewardedCounter>());
    return _dailyRewardedCounter.Get();
}

void RwCoinIAPSubPanel::OnCreate() {
    // Subscribed once here, not in OnEnable, and left alone by OnDisable. A new period starts with
    // the free claim, so the buttons are set without asking the count.
    if (DailyRewardedCounter* counter = Counter()) counter->timeUp.Subscribe(*this, [this] { Show(true, false); });
}

void RwCoinIAPSubPanel::OnEnable() {
    productRectDic.clear();
    if (const IAPShopDataManager* data = IAPShopDataManager::Instance()) {
        // Stops at the shorter list: with 4 cards and 3 records, the fourth card gets no texts,
        // handler or map entry here.
        const size_t count = std::min(coinDisplays.size(), data->CoinIAPData().size());
        for (size_t i = 0; i < count; ++i) {
            const ShopIAPCoinData record = data->CoinIAPData()[i];
            const IAPUiDisplay& display = coinDisplays[i];
            MapCard(record.iapInGameProductID, display);
            if (engine::ui::Text* cost = display.costTmp.Get()) cost->SetText(std::to_string(record.coinCost) + " <sprite=5>");
            if (engine::ui::Text* amount = display.countTmp.Get())
                amount->SetText(std::to_string(record.coinCount) + " <sprite=3>");
            if (engine::ui::Button* button = display.button.Get()) {
                // Old handlers go first, so that one click never buys twice after the panel is
                // enabled again.
                button->OnClick().Clear();
                // Captures only the id and finds the record again at the click, so no pointer into
                // the tables is kept and the cost and amount come from the same record.
                button->OnClick().Subscribe(*this, [this, id = record.iapInGameProductID] {
                    const IAPShopDataManager* tables = IAPShopDataManager::Instance();
                    const ShopIAPCoinData* r = tables != nullptr ? tables->GetCoinData(id) : nullptr;
                    if (r != nullptr) BuyWithGems(id, r->coinCost, r->coinCount, CollectableType::Coin);
                });
            }
        }
    }
    if (engine::ui::Button* free = freeButton.Get()) {
        free->OnClick().Clear();
        free->OnClick().Subscribe(*this, [this] { FreeClicked(); });
    }
    if (engine::ui::Button* rewarded = rewardedButton.Get()) {
        rewarded->OnClick().Clear();
        rewarded->OnClick().Subscribe(*this, [this] { RewardedClicked(); });
    }
    ShowOffer();
}

void RwCoinIAPSubPanel::OnDisable() {
    ClearListeners(coinDisplays);
    if (engine::ui::Button* free = freeButton.Get()) free->OnClick().Clear();
    if (engine::ui::Button* rewarded = rewardedButton.Get()) rewarded->OnClick().Clear();
}

void RwCoinIAPSubPanel::ShowOffer() {
    DailyRewardedCounter* counter = Counter();
    // Without a counter the count is taken as 2, which hides both buttons.
    const int used = counter != nullptr ? counter->GetCurrentCount() : 2;
    Show(used == 0, used == 1);
}

void RwCoinIAPSubPanel::Show(bool free, bool rewarded) {
    if (engine::ui::Button* b = freeButton.Get()) b->GetGameObject().SetActive(free);
    if (engine::ui::Button* b = rewardedButton.Get()) b->GetGameObject().SetActive(rewarded);
}

void RwCoinIAPSubPanel::GrantCoin1() {
    const IAPShopDataManager* data = IAPShopDataManager::Instance();
    const ShopIAPCoinData* coins = data != nullptr ? data->GetCoinData(IAPInGameProductID::Coin1) : nullptr;
    InAppPurchaseManager* purchases = InAppPurchaseManager::Instance();
    if (coins == nullptr || purchases == nullptr) {
        engine::Log::Error("[RwCoinIAPSubPanel] no Coin1 record: the coin offer grants nothing");
        return;
    }
    purchases->PurchasedResourceWithoutIAP(IAPInGameProductID::Coin1, coins->coinCount, CollectableType::Coin);
}

void RwCoinIAPSubPanel::FreeClicked() {
    DailyRewardedCounter* counter = Counter();
    // Checks the count itself, not just the button's visibility: at 1 or more the free claim is
    // gone.
    if (counter == nullptr || counter->GetCurrentCount() != 0) return;
    counter->RewardedClicked();
    Show(false, true);
    GrantCoin1();
}

void RwCoinIAPSubPanel::RewardedClicked() {
    DailyRewardedCounter* counter = Counter();
    // The cap is checked before the ad: a button shown by mistake must not pay out a third claim.
    if (counter == nullptr || !counter->IsRewardAvailable()) {
        ShowOffer();
        return;
    }
    // The ad's answer may come after this panel is destroyed, so the callback holds a handle
    // instead of `this`.
    engine::Handle<RwCoinIAPSubPanel> self(this);
    Ads::Current().ShowRewarded(
        [self] {
            RwCoinIAPSubPanel* panel = self.Get();
            DailyRewardedCounter* c = panel != nullptr ? panel->Counter() : nullptr;
            // Asked again when the reward arrives, because the count may have changed while the ad
            // ran; a claim over the cap then pays nothing.
            if (c == nullptr || !c->IsRewardAvailable()) return;
            c->RewardedClicked();
            // This was the last claim of the period, so both buttons stay hidden until timeUp or a
            // fresh count brings one back.
            panel->Show(false, false);
            panel->GrantCoin1();
        },
        nullptr);
}
