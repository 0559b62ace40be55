/*
 * Collects the shop's state as JSON from the wallet, the save, the purchase manager and the
 * rewarded counters in the scene. It reads them and changes nothing. Each manager may be missing,
 * in which case its keys are still written with 0, false or an empty list, so a reader of the
 * report finds the same top-level keys every time.
 */
#include "monetization/ShopReport.h"

#include "engine/core/GameObject.h"
#include "foundation/ResourceManager.h"
#include "foundation/RewardedCounterDataController.h"
#include "foundation/SaveManager.h"
#include "monetization/IAPProductNames.h"
#include "monetization/InAppPurchaseManager.h"

engine::OrderedJson ShopReport::Build() {
    engine::OrderedJson report = engine::OrderedJson::object();
    const ResourceManager* wallet = ResourceManager::Instance();
    report["gems"] = wallet != nullptr ? wallet->GetResourceAmount(CollectableType::HardCurrencyGem) : 0;
    const SaveManager* save = SaveManager::Instance();
    report["noAds"] = save != nullptr && save->state.noAdsPurchased;
    engine::OrderedJson bundles = engine::OrderedJson::array();
    if (save != nullptr)
        for (IAPInGameProductID id : save->state.purchasedBundles) bundles.push_back(IAPProductNames::Name(id));
    report["bundlesBought"] = bundles;
    const InAppPurchaseManager* purchases = InAppPurchaseManager::Instance();
    report["pending"] = purchases != nullptr ? purchases->PendingCount() : 0;
    report["busy"] = purchases != nullptr && purchases->IsBusy();
    engine::OrderedJson counters = engine::OrderedJson::array();
    // One entry per counter component found; the name comes from the object that carries it, so
    // counters on objects with equal names can be told apart only by their position.
    for (RewardedCounterDataController* counter : engine::FindObjectsOfType<RewardedCounterDataController>(true)) {
        engine::OrderedJson entry = engine::OrderedJson::object();
        entry["name"] = counter->GetGameObject().Name();
        entry["usedCount"] = counter->usedCount;
        entry["maxCount"] = counter->maxCount;
        // No period runs: nothing to reset.
        entry["resetsAt"] = counter->countStartTime.IsZero() ? engine::OrderedJson() : engine::OrderedJson(counter->GetTargetTime().ToString());
        counters.push_back(entry);
    }
    report["rewardedCounters"] = counters;
    return report;
}
