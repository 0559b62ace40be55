#pragma once
// One product of the purchase catalogue: the game's id, the store's id and type, and the local store's price.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/IStoreService.h"
#include "foundation/IAPInGameProductID.h"

struct IAPProductIDProductInfoEntry {
    IAPInGameProductID inGameProductID = IAPInGameProductID::None;
    engine::services::StoreProductType productType = engine::services::StoreProductType::Consumable;
    std::string crossPlatformProductID;
    std::string appleAppStoreProductID;
    std::string googlePlayStoreProductID;
    std::vector<IAPInGameProductID> bundleProductIds;
    bool isBundle = false;
    float usdPrice = 0.0f;  ///< a reference price; the game logic does not read it

    bool IsInGameProductIdExists(IAPInGameProductID id) const {
        return std::find(bundleProductIds.begin(), bundleProductIds.end(), id) != bundleProductIds.end();
    }
};
