/*
 * Switches the shop button's reminder badge by the daily coin count. It refreshes once at start,
 * when the saved count arrives and after a Coin1 purchase; the counter's time-up event shows the
 * badge directly.
 */
#include "monetization/shop/FreeCoinWarning.h"

#include "foundation/DailyRewardedCounter.h"
#include "foundation/RewardedCounterDataController.h"
#include "monetization/InAppPurchaseManager.h"

void FreeCoinWarning::OnStart() {
    if (DailyRewardedCounter* counter = dailyRewardedCounter.Get()) {
        counter->timeUp.Subscribe(*this, [this] { Show(true); });
        // The saved count may arrive after this first frame.
        if (RewardedCounterDataController* data = counter->DataController())
            data->initialized.Subscribe(*this, [this] { Refresh(); });
    }
    if (InAppPurchaseManager* manager = InAppPurchaseManager::Instance())
        manager->ResourcePurchased.Subscribe(*this, [this](IAPInGameProductID id, int, CollectableType) {
            // Other products leave the badge alone; only Coin1 triggers a new look at the count.
            if (id == IAPInGameProductID::Coin1) Refresh();
        });
    Refresh();
}

void FreeCoinWarning::OnDestroy() {
    if (InAppPurchaseManager* manager = InAppPurchaseManager::Instance()) manager->ResourcePurchased.UnsubscribeOwner(this);
}

void FreeCoinWarning::Refresh() {
    DailyRewardedCounter* counter = dailyRewardedCounter.Get();
    // Counts 0 and 1 show the badge and 2 hides it; without a counter it stays hidden.
    Show(counter != nullptr && counter->GetCurrentCount() < 2);
}

void FreeCoinWarning::Show(bool shown) {
    if (engine::GameObject* badge = rewardReadyReminder.Get()) badge->SetActive(shown);
}
