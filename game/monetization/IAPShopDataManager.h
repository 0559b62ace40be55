#pragma once
// The shop's four offer tables (content/shop.json): what every product gives. The purchase manager reads the
// bundle contents and gem counts from here, the shop its cards.
#include <vector>

#include "foundation/Singleton.h"
#include "monetization/ShopOfferRecords.h"

struct ShopContent;

class IAPShopDataManager : public Singleton<IAPShopDataManager> {
public:
    std::vector<ShopIAPGemData> gemIAPData;
    std::vector<ShopIAPCoinData> coinIAPData;
    std::vector<IAPBundleData> bundleIAPData;
    std::vector<ShopIAPCollectableData> collectableIAPData;

    void Configure(const ShopContent& content);

    const std::vector<ShopIAPGemData>& GemIAPData() const { return gemIAPData; }
    const std::vector<ShopIAPCoinData>& CoinIAPData() const { return coinIAPData; }
    const std::vector<IAPBundleData>& BundleIAPData() const { return bundleIAPData; }
    const std::vector<ShopIAPCollectableData>& CollectableIAPData() const { return collectableIAPData; }

    /// The first record of the table with this id, or null.
    const ShopIAPGemData* GetGemData(IAPInGameProductID id) const;
    const ShopIAPCoinData* GetCoinData(IAPInGameProductID id) const;
    const ShopIAPCollectableData* GetCollectableData(IAPInGameProductID id) const;
    const IAPBundleData* GetBundleData(IAPInGameProductID id) const;
};
