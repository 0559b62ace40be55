/*
 * Keeps copies of the shop's four offer tables and answers lookups by product id. Configure
 * replaces the tables, so pointers handed out before it must not be used after it.
 */
#include "monetization/IAPShopDataManager.h"

#include "monetization/ShopContent.h"

namespace {

template <class Record>
const Record* First(const std::vector<Record>& table, IAPInGameProductID id) {
    // A linear scan in table order, so of two records with the same id the earlier one is
    // returned.
    for (const Record& r : table)
        if (r.iapInGameProductID == id) return &r;
    return nullptr;
}

} // namespace

void IAPShopDataManager::Configure(const ShopContent& content) {
    gemIAPData = content.gems;
    coinIAPData = content.coins;
    bundleIAPData = content.bundles;
    collectableIAPData = content.resources;
}

const ShopIAPGemData* IAPShopDataManager::GetGemData(IAPInGameProductID id) const { return First(gemIAPData, id); }
const ShopIAPCoinData* IAPShopDataManager::GetCoinData(IAPInGameProductID id) const { return First(coinIAPData, id); }
const ShopIAPCollectableData* IAPShopDataManager::GetCollectableData(IAPInGameProductID id) const {
    return First(collectableIAPData, id);
}
const IAPBundleData* IAPShopDataManager::GetBundleData(IAPInGameProductID id) const {
    return First(bundleIAPData, id);
}
