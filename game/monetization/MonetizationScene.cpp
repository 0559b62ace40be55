#include "monetization/MonetizationScene.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/services/LocalStoreService.h"
#include "foundation/GameReport.h"
#include "foundation/PersistentDataBehaviourRoot.h"
#include "foundation/PersistentDataManager.h"
#include "foundation/RewardedCounterDataController.h"
#include "foundation/SaveManager.h"
#include "foundation/save/RewardedCounterPDB.h"
#include "monetization/IAPShopDataManager.h"
#include "monetization/InAppPurchaseManager.h"
#include "monetization/PurchaseGrants.h"
#include "monetization/ShopContent.h"
#include "monetization/ShopReport.h"
#include "monetization/StoreConnection.h"
#include "monetization/StoreIAPProvider.h"
#include "monetization/shop/IAPShopMenu.h"
#include "foundation/menus/UiRoot.h"
#include "engine/services/Services.h"
#include "foundation/Ads.h"
#include "foundation/AdsContent.h"
#include "monetization/AdManager.h"
#include "foundation/ServicesSdk.h"
#include "monetization/sdk/Pexil.h"
#include "monetization/sdk/PexilAttributionModule.h"
#include "monetization/sdk/PexilConsentModule.h"
#include "monetization/sdk/PexilDesignAnalyticsModule.h"
#include "monetization/sdk/PexilEventAnalyticsModule.h"
#include "monetization/sdk/PexilInitializer.h"
#include "monetization/sdk/PexilMediationModule.h"
#include "monetization/sdk/PexilSocialModule.h"

void MonetizationScene::BuildBoot(const PexilSdkContent& content, int gameSceneIndex) {
    // The clients first: the modules subscribe to them when they are created.
    engine::services::Services::Current().Configure(content.services);

    engine::GameObject& root = engine::GameObject::Create(InitializerName);
    PexilInitializer& initializer = root.AddComponent<PexilInitializer>();
    initializer.pexilConfigObject = content.config;
    initializer.privacyTimeoutSeconds = content.privacyTimeoutSeconds;
    initializer.phaseTimeoutSeconds = content.phaseTimeoutSeconds;
    initializer.gameSceneIndex = gameSceneIndex;

    engine::Transform* parent = &root.GetTransform();
    engine::GameObject::Create("PexilConsentModule", parent).AddComponent<PexilConsentModule>();
    engine::GameObject::Create("PexilMediationModule", parent).AddComponent<PexilMediationModule>();
    engine::GameObject::Create("PexilAttributionModule", parent).AddComponent<PexilAttributionModule>();
    engine::GameObject::Create("PexilEventAnalyticsModule", parent).AddComponent<PexilEventAnalyticsModule>();
    engine::GameObject::Create("PexilDesignAnalyticsModule", parent).AddComponent<PexilDesignAnalyticsModule>();
    engine::GameObject::Create("PexilSocialModule", parent).AddComponent<PexilSocialModule>();
}

MonetizationScene::Objects MonetizationScene::Build(const GameSceneRoot::Objects& foundation, UiRoot* ui) {
    Objects objects;
    Pexil& sdk = Pexil::Instance();
    objects.sdk.Reset(&sdk);
    ServicesSdk::Current().Set(&sdk);
    AdsContent ads;
    AdsContent::Load(ads);  // broken: no caps, so every rewarded offer stays closed
    objects.ads.Reset(&BuildAds(sdk, ads));
    BuildPurchases(objects);
    if (ui != nullptr) BuildShop(foundation, *ui, ads, objects);
    GameReport::Current().AddSection("shop", [] { return ShopReport::Build(); });
    return objects;
}

AdManager& MonetizationScene::BuildAds(Pexil& sdk, const AdsContent& content) {
    AdManager& ads = engine::GameObject::Create("AdManager").AddComponent<AdManager>();
    ads.Configure(content);
    Ads::Current().Set(&ads);
    // A game scene started without the first scene meets the SDK's start-up here: the queries and the banner
    // follow its end.
    engine::Handle<AdManager> handle(&ads);
    sdk.onSdkInitializationEnd.Subscribe(ads, [handle] {
        AdManager* manager = handle.Get();
        if (manager == nullptr) return;
        manager->CallHasIntersititial();
        manager->CallHasRewarded();
        if (manager->banner) manager->CallBanner();
    });
    return ads;
}

void MonetizationScene::BuildPurchases(Objects& objects) {
    ShopContent content;
    ShopContent::Load(content);  // broken files sell nothing; the errors name file and field
    // Built inactive: the catalogue must be in place when the manager comes into play.
    engine::GameObject& object = engine::GameObject::Create("InAppPurchaseManager", false);
    object.AddComponent<IAPShopDataManager>().Configure(content);
    object.AddComponent<StoreIAPProvider>();
    engine::services::LocalStoreOptions store;
    store.catalogue = content.storeProducts;
    // The window asks the player; a headless run buys, unless --store-answer says otherwise.
    store.answer = engine::Application::IsHeadless() ? engine::services::StoreAnswer::Buy
                                                     : engine::services::StoreAnswer::Dialog;
    const std::string& dir = engine::Application::DataDirectory();
    if (!dir.empty()) store.stateFile = dir + "/" + StoreFileName;
    StoreConnection::Current().Connect(std::make_shared<engine::services::LocalStoreService>(std::move(store)));
    InAppPurchaseManager& manager = object.AddComponent<InAppPurchaseManager>();
    manager.productsAndIds = content.products;
    manager.delayOnInitialize = content.delayOnInitialize;
    manager.purchaseTimeoutSeconds = content.purchaseTimeoutSeconds;
    // The grants exist for the whole run, so a purchase answered while the shop is closed is granted too.
    object.AddComponent<PurchaseGrants>().Listen(manager);
    object.SetActive(true);
    objects.purchases.Reset(&manager);
}

void MonetizationScene::BuildShop(const GameSceneRoot::Objects& foundation, UiRoot& ui, const AdsContent& ads,
                                  Objects& objects) {
    IAPShopMenu& shop = IAPShopMenu::Build(ui, ads.MaxCount("shopCoins"));
    objects.shop.Reset(&shop);
    // The coin offer's daily counter is saved in a data set of its own.
    PersistentDataManager* data = foundation.persistentData.Get();
    RewardedCounterDataController* counter = shop.CoinCounter();
    if (data == nullptr || counter == nullptr) return;
    // The set's root is the menu: the counter's adapter sits below it, on the coin panel.
    auto& set = UiRoot::RectOf(shop).GetGameObject().AddComponent<PersistentDataBehaviourRoot>();
    set.dataSetUniqueKey = ShopDataSet;
    data->persistentDataControllers.emplace_back(&set);
    counter->GetGameObject().AddComponent<RewardedCounterPDB>().id = ShopCoinsCounterId;
}
