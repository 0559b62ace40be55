#pragma once
// The shop's offer tables: what each product gives and what it costs in gems.
#include <string>
#include <vector>

#include "foundation/CollectableType.h"
#include "foundation/IAPInGameProductID.h"

struct ShopIAPGemData {
    IAPInGameProductID iapInGameProductID = IAPInGameProductID::None;
    int gemCount = 0;
};

struct ShopIAPCoinData {
    IAPInGameProductID iapInGameProductID = IAPInGameProductID::None;
    int coinCount = 0;
    int coinCost = 0;  ///< in gems
};

struct ShopIAPCollectableData {
    IAPInGameProductID iapInGameProductID = IAPInGameProductID::None;
    CollectableType collectableType = CollectableType::Wood;
    int collectableCount = 0;
    int collectableCost = 0;  ///< in gems
};

enum class BundleOfferType : int { NoAds = 0, Collectable = 1, HeroCard = 2 };

struct BundleOffer {
    int count = 0;
    BundleOfferType bundleOfferType = BundleOfferType::Collectable;
    CollectableType collectableType = CollectableType::Coin;  ///< for Collectable items
};

struct IAPBundleData {
    std::string bundleName;
    IAPInGameProductID iapInGameProductID = IAPInGameProductID::None;
    std::vector<BundleOffer> bundleOfferTypes;  ///< the contents, in grant order
};
