// The shop menu over the real offer tables: gem-priced packs, the daily free and rewarded coins, bundle cards
// and the block of a running store purchase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "foundation/Ads.h"
#include "foundation/CollectableData.h"
#include "foundation/CollectableManager.h"
#include "foundation/GameManager.h"
#include "foundation/IAdManager.h"
#include "foundation/MenuManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/RewardedCounterDataController.h"
#include "foundation/SaveManager.h"
#include "foundation/menus/MenuContent.h"
#include "foundation/menus/UiScene.h"
#include "heroes/CharacterData.h"
#include "heroes/CharactersManager.h"
#include "monetization/IAPShopDataManager.h"
#include "monetization/InAppPurchaseManager.h"
#include "monetization/PurchaseGrants.h"
#include "monetization/ShopContent.h"
#include "monetization/shop/BundlePacksSubPanel.h"
#include "monetization/shop/CollectablesSubPanel.h"
#include "monetization/shop/IAPShopMenu.h"
#include "monetization/shop/RwCoinIAPSubPanel.h"
#include "support/LogLines.h"
#include "support/SaveTestEnvironment.h"

namespace {

/// Rewarded ads that are always watched to the end.
class WatchedAds : public IAdManager {
public:
    int shown = 0;
    // The reward callback runs inside this call, so a test can check the wallet right after the
    // press. The not-finished callback is never used, and an empty reward callback still counts as
    // a shown ad.
    void ShowRewarded(RewardAction onWatched, NotFinishedAction) override {
        ++shown;
        if (onWatched) onWatched();
    }
    void ShowInterstitial() override {}
    void CallBanner() override {}
    void HideBanner() override { ++hidden; }
    int hidden = 0;
};

// Builds the wallet, save and purchase services for each test but not the shop, so a test can
// change the saved state first or run with no shop at all.
class ShopMenuTest : public ::testing::Test {
protected:
    // Declared ahead of the runtime, so it is built first and destroyed last, and the save
    // environment outlives the objects that use it.
    testsupport::SaveTestEnvironment env;
    engine::Runtime runtime;
    WatchedAds ads;
    ResourceManager* wallet = nullptr;
    SaveManager* save = nullptr;
    InAppPurchaseManager* purchases = nullptr;
    // Stays null until BuildShop runs, so PanelOf must not be called before it.
    IAPShopMenu* shop = nullptr;

    ShopMenuTest() {
        // Half an hour before midnight, so the daily claim test can cross into the next day with a
        // small change of the clock.
        env.SetNow(DateTime::FromUtc(2026, 3, 10, 23, 30));
        auto& root = engine::GameObject::Create("Managers");
        auto& catalogue = root.AddComponent<CollectableManager>();
        // Every collectable type gets a bare record holding nothing but its type, enough for the
        // wallet to be looked up by type.
        for (int i = 0; i < CollectableTypeCount; ++i) {
            CollectableData data;
            data.collectableType = static_cast<CollectableType>(i);
            catalogue.collectableDatas.push_back(data);
        }
        wallet = &root.AddComponent<ResourceManager>();
        wallet->LoadCurrentResources(nullptr);
        save = &engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        // The pass phrase is set before Load, so it is in place when the save is read.
        save->SetPassPhrase(testsupport::SaveTestEnvironment::PassPhrase);
        save->Load();
        // Registers a pointer to a fixture member, which the destructor has to take out again
        // before that member goes away.
        Ads::Current().Set(&ads);

        ShopContent content;
        EXPECT_TRUE(ShopContent::Load(content));
        // The object is created inactive and switched on only once the tables, the product list
        // and the grant listener are in place, so no component becomes active half configured.
        engine::GameObject& object = engine::GameObject::Create("Purchases", false);
        object.AddComponent<IAPShopDataManager>().Configure(content);
        purchases = &object.AddComponent<InAppPurchaseManager>();
        purchases->productsAndIds = content.products;
        // Grants hang on the purchase events and not on the shop menu, which is why a test can
        // raise an event directly and see the wallet, roster or save change.
        object.AddComponent<PurchaseGrants>().Listen(*purchases);
        object.SetActive(true);
    }
    // The time scale is global and some tests end with the shop still open, so it is put back here
    // to keep the slowdown out of the next test.
    ~ShopMenuTest() override {
        Ads::Current().Clear(&ads);
        engine::Time::SetTimeScale(1.0f);
    }

    // Call it after any change to the saved state the shop should show. The menu is opened and run
    // for half a second, so tests start from a shop that is already up.
    void BuildShop() {
        auto* game = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        auto* menus = &engine::GameObject::Create("MenuManager").AddComponent<MenuManager>();
        UiRoot& ui = UiScene::Build(*menus, game, MenuContent());
        shop = &IAPShopMenu::Build(ui, 2);
        menus->Initialize(nullptr);
        shop->OpenMenu();
        runtime.StepSeconds(0.5f);
    }
    // Finds a sub panel by its dynamic type and returns the first match, or null when the shop has
    // none, so callers assert on the result.
    template <class Panel>
    Panel* PanelOf() const {
        for (auto& handle : shop->subPanels)
            if (auto* p = dynamic_cast<Panel*>(handle.Get())) return p;
        return nullptr;
    }
    int Held(CollectableType type) const { return wallet->GetResourceAmount(type); }
};

TEST_F(ShopMenuTest, AResourcePackTakesItsGemsAndCreditsAtOnceOrWarns) {
    BuildShop();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), IAPShopMenu::OpenTimeScale);
    auto* panel = PanelOf<CollectablesSubPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->collectableDisplays.empty());
    engine::ui::Button* wood = panel->collectableDisplays[0].button.Get();
    EXPECT_EQ(panel->collectableDisplays[0].costTmp->GetText(), "5 <sprite=5>");

    // With no gems held, the press must leave the wallet alone and show the warning.
    wood->Press();
    EXPECT_EQ(Held(CollectableType::Wood), 0);
    EXPECT_TRUE(panel->warningText->GetGameObject().ActiveSelf());
    EXPECT_EQ(panel->warningText->GetText(), "Not Enough Resources");

    // Seven gems against a price of five leave two, which shows that exactly the price is taken
    // and not the whole balance.
    wallet->AddResource(CollectableType::HardCurrencyGem, 7, true, false);
    wood->Press();
    EXPECT_EQ(Held(CollectableType::HardCurrencyGem), 2);
    EXPECT_EQ(Held(CollectableType::Wood), 10);
    EXPECT_NE(shop->GetRectTransform(IAPInGameProductID::Wood), nullptr);
    shop->CloseMenu();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ShopMenuTest, TheDailyCoinsAreOneFreeAndOneRewardedClaimUntilMidnight) {
    BuildShop();
    auto* coins = PanelOf<RwCoinIAPSubPanel>();
    ASSERT_NE(coins, nullptr);
    engine::ui::Button* free = coins->freeButton.Get();
    engine::ui::Button* rewarded = coins->rewardedButton.Get();
    // The two claims take turns: the rewarded button stays hidden until the free claim is used,
    // and then replaces it.
    EXPECT_TRUE(free->GetGameObject().ActiveSelf());
    EXPECT_FALSE(rewarded->GetGameObject().ActiveSelf());

    free->Press();
    EXPECT_EQ(Held(CollectableType::Coin), 500);
    EXPECT_FALSE(free->GetGameObject().ActiveSelf());
    EXPECT_TRUE(rewarded->GetGameObject().ActiveSelf());
    rewarded->Press();
    EXPECT_EQ(Held(CollectableType::Coin), 1000);
    EXPECT_EQ(ads.shown, 1);
    EXPECT_FALSE(rewarded->GetGameObject().ActiveSelf());
    // A third claim (the rewarded button pressed anyway) is refused before any ad.
    coins->RewardedClicked();
    EXPECT_EQ(ads.shown, 1);
    EXPECT_EQ(Held(CollectableType::Coin), 1000);

    engine::GameObject* badge = shop->freeCoinBadge.Get();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->ActiveSelf()) << "both claims are spent";

    // The countdown reaches the first midnight while the shop is open: the free claim is back.
    env.SetNow(DateTime::FromUtc(2026, 3, 11, 0, 0, 1));
    // Moving the clock does nothing by itself; frames have to run for the open shop to notice the
    // new day and reset the used count to 0.
    runtime.StepSeconds(1.5f);
    EXPECT_TRUE(free->GetGameObject().ActiveSelf());
    EXPECT_EQ(shop->CoinCounter()->usedCount, 0);
    EXPECT_TRUE(badge->ActiveSelf());
}

TEST_F(ShopMenuTest, ABoughtBundleLeavesTheShopAndAStorePurchaseBlocksItUntilAnswered) {
    // Set before the shop is built, so the panel leaves out the owned bundle from the start. One
    // card remains, and the height check below follows from that count.
    save->state.purchasedBundles = {IAPInGameProductID::StarterPack};
    BuildShop();
    auto* bundles = PanelOf<BundlePacksSubPanel>();
    ASSERT_NE(bundles, nullptr);
    EXPECT_EQ(bundles->ActiveBundles(), 1);
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Find(bundles->GetGameObject());
    EXPECT_FLOAT_EQ(rect->SizeDelta().y, 1 * BundlePacksSubPanel::CardHeight + 200.0f);

    // No store adapter here: the purchase is answered as a store that is not ready.
    EXPECT_TRUE(shop->IsShopInteractable());
    // The events are raised by hand to play both the start and the answer of a purchase, so no
    // store is involved.
    purchases->PurchaseStarted.Raise(IAPInGameProductID::IAPGem1, "gems1");
    EXPECT_FALSE(shop->IsShopInteractable());
    purchases->PurchaseFailed.Raise(IAPInGameProductID::IAPGem1, InAppPurchaseManager::TimedOutText);
    // The block outlasts the answer: at 0.5 s it still holds, and at 0.5 + 0.7 = 1.2 s the
    // one-second delay is over.
    runtime.StepSeconds(0.5f);
    EXPECT_FALSE(shop->IsShopInteractable());
    runtime.StepSeconds(0.7f);
    EXPECT_TRUE(shop->IsShopInteractable()) << "a second after the answer";
}

TEST_F(ShopMenuTest, HeroCardsAndTheAdRemovalAreGrantedWithTheShopClosed) {
    // This object is never switched on, and the grant still has to reach the roster on it.
    engine::GameObject& heroes = engine::GameObject::Create("Heroes", false);
    auto& roster = heroes.AddComponent<CharactersManager>();
    CharacterData zezo;
    zezo.characterType = ECharacterType::ZezoRaza;
    roster.characterDatas.push_back(zezo);
    purchases->HeroCardPurchased.Raise(IAPInGameProductID::StarterPack, 3);
    EXPECT_EQ(roster.GetCharacterDataFromType(ECharacterType::ZezoRaza)->savedData.ownedCharacterCurrency, 3);
    purchases->NoAdsPurchased.Raise(IAPInGameProductID::NoAds);
    EXPECT_TRUE(save->state.noAdsPurchased);
    // Removing ads also hides the banner at once, besides setting the saved flag.
    EXPECT_EQ(ads.hidden, 1);

    // Without the hero the loss is named, not hidden.
    roster.characterDatas.clear();
    testsupport::LogLines log;
    purchases->HeroCardPurchased.Raise(IAPInGameProductID::StarterPack, 3);
    EXPECT_TRUE(log.Contains("the hero ZezoRaza is missing"));
}

TEST(ShopContentFile, BrokenCataloguesAreLoadErrors) {
    ShopContent tables;
    std::vector<std::string> errors;
    // The smallest shop tables the reader accepts: one gem pack and the coin pack Coin1. The store
    // cases below are all checked against them.
    ASSERT_TRUE(ShopContent::ReadShop(engine::OrderedJson::parse(R"({"gems": [{"id": "IAPGem1", "gemCount": 80}],
        "coins": [{"id": "Coin1", "coinCount": 500, "coinCost": 20}], "resources": [], "bundles": []})"),
                                      "shop.json", tables, errors));
    // Reads one store list against a fresh copy of the tables, so no case sees what an earlier one
    // left. Returns the problems one per line; an empty result means the list was accepted.
    const auto store = [&](const std::string& products) {
        ShopContent out = tables;
        std::vector<std::string> problems;
        ShopContent::ReadStore(engine::OrderedJson::parse(R"({"products": [)" + products + "]}"), "store.json", out, problems);
        std::string all;
        for (const std::string& p : problems) all += p + "\n";
        return all;
    };
    const std::string gems = R"({"id": "IAPGem1", "storeId": "g1", "type": "Consumable", "title": "G", "price": 99, "priceText": "$0.99"})";
    // The unbroken record passes first, so the errors below come from what each case changes.
    EXPECT_EQ(store(gems), "");
    struct Case {
        std::string products;
        const char* error;
    };
    // Each case pairs a product list with a fragment of the error it must cause. A list can break
    // more than one rule, as the Wood one also lacks IAPGem1, so the check looks for the fragment
    // anywhere in the joined text.
    const Case cases[] = {
        {gems + "," + gems, "listed twice"},
        {R"({"id": "Wood", "storeId": "w", "type": "Consumable", "title": "W", "price": 99, "priceText": "x"})",
         "bought with gems"},
        {R"({"id": "StarterPack", "storeId": "s", "type": "NonConsumable", "isBundle": true, "title": "S", "price": 99, "priceText": "x"},)" + gems,
         "no bundle record"},
        {"", "the gem pack IAPGem1 is not sold"},
        {R"({"id": "IAPGem1", "storeId": "g1", "type": "Consumable", "title": "G", "price": 0, "priceText": "x"})", "price"},
    };
    for (const Case& c : cases) EXPECT_NE(store(c.products).find(c.error), std::string::npos) << c.error << "\n" << store(c.products);

    ShopContent noCoin;
    EXPECT_FALSE(ShopContent::ReadShop(engine::OrderedJson::parse(R"({"gems": [], "coins": [], "resources": [], "bundles": []})"),
                                       "shop.json", noCoin, errors));
    // The error list is shared with the first read, so the newest entry is the one to check.
    EXPECT_NE(errors.back().find("Coin1"), std::string::npos);
}

} // namespace
