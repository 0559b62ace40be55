#pragma once
// content/shop.json (the offer tables) and content/store.json (the purchase catalogue with the local store's
// prices), read and checked together: ids are unique, every store product is one the store may sell and has
// its offer record, and the coin offer Coin1 exists.
#include <string>
#include <vector>

#include "engine/json/JsonSerializer.h"
#include "engine/services/IStoreService.h"
#include "monetization/IAPProductIDProductInfoEntry.h"
#include "monetization/ShopOfferRecords.h"

struct ShopContent {
    std::vector<ShopIAPGemData> gems;
    std::vector<ShopIAPCoinData> coins;
    std::vector<ShopIAPCollectableData> resources;
    std::vector<IAPBundleData> bundles;

    std::vector<IAPProductIDProductInfoEntry> products;
    /// The local store's catalogue: one product per catalogue entry, under its store id.
    std::vector<engine::services::StoreProduct> storeProducts;
    bool delayOnInitialize = false;
    /// Real seconds a purchase may wait for the store before the shop is freed.
    float purchaseTimeoutSeconds = 60.0f;

    /// Reads both files; on an error (logged with file and field) `out` stays empty and nothing is sold.
    static bool Load(ShopContent& out, const std::string& shopFile = "shop.json",
                     const std::string& storeFile = "store.json");
    static bool ReadShop(const engine::OrderedJson& json, const std::string& fileName, ShopContent& out,
                         std::vector<std::string>& errors);
    /// Reads the catalogue over offer tables already read into `out` (it checks them against each other).
    static bool ReadStore(const engine::OrderedJson& json, const std::string& fileName, ShopContent& out,
                          std::vector<std::string>& errors);
};
