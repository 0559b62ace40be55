#pragma once
// The monetization subsystem's scene builders. The first scene holds the services SDK's initializer with its
// service modules; the SDK starts the services and then loads the game scene. In the game scene the purchase
// manager and the ad facade land here as their work comes, and the SDK core is handed to the foundation's
// access point, through which every subsystem reaches ads and analytics. The rewarded counters are saved in
// the data sets of the world objects that own them.
#include "engine/core/Handle.h"
#include "foundation/GameSceneRoot.h"
#include "monetization/sdk/PexilSdkContent.h"

class AdManager;
struct AdsContent;
class IAPShopMenu;
class InAppPurchaseManager;
class Pexil;
class UiRoot;

class MonetizationScene {
public:
    struct Objects {
        /// The SDK core (made here when the game scene runs without the first scene).
        engine::Handle<Pexil> sdk;
        /// The ad facade, handed to Ads::Current().
        engine::Handle<AdManager> ads;
        engine::Handle<InAppPurchaseManager> purchases;
        engine::Handle<IAPShopMenu> shop;
    };

    static constexpr const char* InitializerName = "PexilInitializer";
    /// The local store's own file in the data directory.
    static constexpr const char* StoreFileName = "local_store.json";
    /// The data set of the shop's coin-offer counter, and the counter's adapter id in it.
    static constexpr const char* ShopDataSet = "Shop";
    static constexpr int ShopCoinsCounterId = 1;

    /// The first scene: the initializer, its modules as children in the order the core calls them in.
    static void BuildBoot(const PexilSdkContent& content, int gameSceneIndex);
    /// The game scene's part: the SDK core handed over, the ad facade, purchases, and the shop under `ui`.
    static Objects Build(const GameSceneRoot::Objects& foundation, UiRoot* ui);

private:
    static AdManager& BuildAds(Pexil& sdk, const AdsContent& content);
    static void BuildPurchases(Objects& objects);
    static void BuildShop(const GameSceneRoot::Objects& foundation, UiRoot& ui, const AdsContent& ads, Objects& objects);
};
