// Store purchases end to end over the local store: what the player pays for is granted once, saved before the
// store hears the confirmation, and survives a crash at any step. Each "start" is a fresh runtime over the same
// settings store and store file.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/LocalStoreService.h"
#include "foundation/CollectableData.h"
#include "foundation/CollectableManager.h"
#include "foundation/PersistentDataBehaviourRoot.h"
#include "foundation/PersistentDataManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/SaveManager.h"
#include "foundation/save/ResourceManagerPDB.h"
#include "monetization/IAPShopDataManager.h"
#include "monetization/InAppPurchaseManager.h"
#include "monetization/PurchaseGrants.h"
#include "monetization/ShopContent.h"
#include "monetization/StoreConnection.h"
#include "monetization/StoreIAPProvider.h"
#include "support/LogLines.h"
#include "support/SaveTestEnvironment.h"

using engine::services::LocalStoreService;
using engine::services::StoreAnswer;
using engine::services::StoreProductType;

namespace {

/// A store that takes payments but loses every confirmation: a crash between the save and the confirmation.
class ForgetfulStore : public LocalStoreService {
public:
    using LocalStoreService::LocalStoreService;
    // Ignores the confirmation, so the purchase stays in the store's unconfirmed list and is
    // delivered again at the next start.
    void ConfirmPurchase(const std::string&) override {}
};

// Plays the game over several starts in one test. The settings store and the store file outlive a
// start; the runtime and everything in it do not, so whatever a later start finds must have been
// saved.
class PurchaseTest : public ::testing::Test {
protected:
    testsupport::SaveTestEnvironment env;
    // Optional so that Start can end one run of the game and begin another.
    std::optional<engine::Runtime> runtime;
    InAppPurchaseManager* manager = nullptr;
    SaveManager* save = nullptr;
    ResourceManager* wallet = nullptr;
    LocalStoreService* store = nullptr;
    std::vector<std::string> events;
    // Read anew at each query through the manager's canGrant, and not reset by Start, so a test
    // can switch granting off and on around a restart.
    bool grantsAllowed = true;

    // The listeners capture this fixture and write to its event list. Members declared after the
    // runtime would be destroyed before it, so it is ended here while they still exist.
    ~PurchaseTest() override { runtime.reset(); }

    // A small shop with one product for each behaviour: a gem pack, the ad removal, a bundle that
    // can be restored and a bundle that can be bought repeatedly.
    static ShopContent Content() {
        ShopContent c;
        c.gems = {{IAPInGameProductID::IAPGem1, 80}};
        c.coins = {{IAPInGameProductID::Coin1, 500, 20}};
        // The order of the offers matters, as they are granted and announced in it: ad removal,
        // 5000 coins, 300 gems. The ad removal is a flag, so its amount of 0 and its currency
        // carry no meaning.
        c.bundles = {{"Starter Pack", IAPInGameProductID::StarterPack,
                      {{0, BundleOfferType::NoAds, CollectableType::Coin},
                       {5000, BundleOfferType::Collectable, CollectableType::Coin},
                       {300, BundleOfferType::Collectable, CollectableType::HardCurrencyGem}}},
                     {"Hero Package", IAPInGameProductID::LegendaryHeroPackage,
                      {{1500, BundleOfferType::Collectable, CollectableType::HardCurrencyGem}}}};
        // Enters a product on both sides at once: in the manager's table, which maps the game's id
        // to the store's, and in the store's own catalogue. The store id and type must agree in
        // both, and a single helper keeps them together.
        const auto product = [&c](IAPInGameProductID id, const char* storeId, StoreProductType type, bool bundle) {
            IAPProductIDProductInfoEntry e;
            e.inGameProductID = id;
            e.crossPlatformProductID = storeId;
            e.productType = type;
            e.isBundle = bundle;
            c.products.push_back(e);
            engine::services::StoreProduct s;
            s.id = storeId;
            s.type = type;
            s.priceMinorUnits = 99;
            s.priceText = "$0.99";
            c.storeProducts.push_back(s);
        };
        product(IAPInGameProductID::IAPGem1, "gems1", StoreProductType::Consumable, false);
        product(IAPInGameProductID::NoAds, "noads", StoreProductType::NonConsumable, false);
        // Non-consumable, so the store can restore it; the hero bundle on the next line is
        // consumable and can be sold any number of times.
        product(IAPInGameProductID::StarterPack, "starter", StoreProductType::NonConsumable, true);
        product(IAPInGameProductID::LegendaryHeroPackage, "hero", StoreProductType::Consumable, true);
        return c;
    }

    /// One start of the game: the saved wallet, the store over its file, the manager and the grants.
    void Start(StoreAnswer answer = StoreAnswer::Buy, bool forgetful = false) {
        events.clear();
        // The old run ends before the settings are reopened, so none of its objects are alive
        // while the new start reads.
        runtime.reset();
        env.Reopen();
        runtime.emplace();
        save = &engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        save->SetPassPhrase(testsupport::SaveTestEnvironment::PassPhrase);
        auto& dataObject = engine::GameObject::Create("PersistentData");
        auto& data = dataObject.AddComponent<PersistentDataManager>();
        auto& set = engine::GameObject::Create("Managers", &dataObject.GetTransform());
        auto& root = set.AddComponent<PersistentDataBehaviourRoot>();
        root.dataSetUniqueKey = "Managers";
        data.persistentDataControllers.emplace_back(&root);
        auto& catalogue = engine::GameObject::Create("Catalogue").AddComponent<CollectableManager>();
        // Every collectable type gets an entry, so no reward in the shop content lacks its
        // catalogue data.
        for (int i = 0; i < CollectableTypeCount; ++i) {
            CollectableData type;
            type.collectableType = static_cast<CollectableType>(i);
            catalogue.collectableDatas.push_back(type);
        }
        auto& walletObject = engine::GameObject::Create("Wallet", &set.GetTransform());
        wallet = &walletObject.AddComponent<ResourceManager>();
        walletObject.AddComponent<ResourceManagerPDB>().id = 1;
        // The save is loaded and handed to the wallet before any purchase object exists. A
        // purchase redelivered at start is then added to the restored amounts; the other way
        // round, loading would overwrite it.
        save->Load();
        data.Initialize();

        const ShopContent content = Content();
        engine::services::LocalStoreOptions options;
        options.catalogue = content.storeProducts;
        options.answer = answer;
        // The same file at each start: through it a purchase not yet confirmed, or owned for good,
        // outlives the run that made it.
        options.stateFile = env.Dir().File("local_store.json");
        // The answer comes after Purchase has returned, so tests can see the busy state first and
        // must run some frames for the result.
        options.answerDelaySeconds = 0.1f;
        std::shared_ptr<LocalStoreService> service = forgetful ? std::make_shared<ForgetfulStore>(options)
                                                               : std::make_shared<LocalStoreService>(options);
        // A plain pointer for inspection only; the service itself is kept alive by the connection
        // once this function's own share is gone.
        store = service.get();
        StoreConnection::Current().Connect(service);

        // Created inactive, so the components can be configured, and the listeners attached,
        // before any of them starts work.
        engine::GameObject& object = engine::GameObject::Create("Purchases", false);
        object.AddComponent<IAPShopDataManager>().Configure(content);
        object.AddComponent<StoreIAPProvider>();
        manager = &object.AddComponent<InAppPurchaseManager>();
        manager->productsAndIds = content.products;
        // Shorter than the six seconds that the unanswered purchase waits, so that test really
        // reaches the time-out.
        manager->purchaseTimeoutSeconds = 5.0f;
        manager->canGrant = [this] { return grantsAllowed; };
        // The grants subscribe before the recording listeners below, as part of the setup and
        // ahead of the first delivery.
        object.AddComponent<PurchaseGrants>().Listen(*manager);
        // The listeners from here on turn each event into a short text, so a test can compare the
        // full sequence, including what must not have happened.
        manager->PurchaseStarted.Subscribe([this](IAPInGameProductID, const std::string&) { events.push_back("started"); });
        manager->PurchaseSuccess.Subscribe([this](IAPInGameProductID, const std::string&, bool) {
            // Granted and saved only after this: the bundle's record is not on disk yet.
            events.push_back("success");
        });
        manager->PurchaseFailed.Subscribe(
            [this](IAPInGameProductID, const std::string& reason) { events.push_back("failed: " + reason); });
        manager->PurchaseDeferred.Subscribe([this](IAPInGameProductID) { events.push_back("deferred"); });
        manager->ResourcePurchased.Subscribe([this](IAPInGameProductID, int amount, CollectableType) {
            events.push_back("resource " + std::to_string(amount));
        });
        manager->NoAdsPurchased.Subscribe([this](IAPInGameProductID) { events.push_back("noads"); });
        // Starts the purchase components. The half second after it gives the store time to
        // redeliver waiting purchases, so their grants and events are already visible when Start
        // returns.
        object.SetActive(true);
        Run(0.5f);
    }

    void Run(float seconds) { runtime->StepSeconds(seconds); }
    int Gems() const { return wallet->GetResourceAmount(CollectableType::HardCurrencyGem); }
    int Coins() const { return wallet->GetResourceAmount(CollectableType::Coin); }
    // Parses the text in the settings store instead of looking at the live state, so it proves
    // what was written. Without a save it returns a default state.
    SaveState Stored() {
        SaveState state;
        if (auto text = env.StoredSaveText()) engine::JsonSerializer::FromJson(*text, state);
        return state;
    }
};

TEST_F(PurchaseTest, AGemPackIsGrantedSavedAndOnlyThenConfirmed) {
    Start();
    const int before = Gems();
    manager->Purchase(IAPInGameProductID::IAPGem1);
    manager->Purchase(IAPInGameProductID::IAPGem1);  // while busy: ignored
    EXPECT_TRUE(manager->IsBusy());
    // Well past the store's delay of 0.1 seconds, so answer, grant, save and confirmation have all
    // happened.
    Run(0.5f);
    // A single "started" shows that the press made while busy was dropped without an event, not
    // queued or reported as a failure.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "success", "resource 80"}));
    EXPECT_EQ(Gems(), before + 80) << "credited at once, not as icons land";
    EXPECT_FALSE(manager->IsBusy());
    EXPECT_TRUE(store->Unconfirmed().empty()) << "confirmed once saved";

    // The wallet is rebuilt from the save alone, so the 80 gems here prove they were written.
    Start();
    EXPECT_EQ(Gems(), before + 80) << "the save holds it";
    EXPECT_TRUE(events.empty()) << "a confirmed purchase is not delivered again";
}

// The queue of ungranted purchases lives only in memory. What brings the purchase back after the
// restart is that the store was never told it had been delivered.
TEST_F(PurchaseTest, APurchaseKilledBeforeItsGrantIsDeliveredAgainAndGrantedOnce) {
    Start();
    grantsAllowed = false;  // the answer lands while nothing can grant yet, then the game dies
    manager->Purchase(IAPInGameProductID::IAPGem1);
    Run(0.5f);
    EXPECT_EQ(manager->PendingCount(), 1);
    EXPECT_EQ(Gems(), 0);
    // The store still holds the purchase as open; confirming it before the grant would lose it
    // here for good.
    EXPECT_EQ(store->Unconfirmed().size(), 1u);

    // Must be set before Start, which already runs the frames in which the redelivery is granted.
    grantsAllowed = true;
    Start();
    EXPECT_EQ(Gems(), 80);
    EXPECT_EQ(manager->PendingCount(), 0);
    // A further start would pay again if the last one had not confirmed.
    Start();
    EXPECT_EQ(Gems(), 80) << "granted exactly once";
}

TEST_F(PurchaseTest, APurchaseKilledAfterItsSaveBeforeTheConfirmationIsOnlyConfirmed) {
    // The save gets through but the confirmation is lost, which is the other half of the crash
    // window from the test above.
    Start(StoreAnswer::Buy, /*forgetful=*/true);
    manager->Purchase(IAPInGameProductID::IAPGem1);
    Run(0.5f);
    EXPECT_EQ(Gems(), 80);
    EXPECT_EQ(store->Unconfirmed().size(), 1u) << "the confirmation never reached the store";

    // Begins before the restart, since the message is logged while Start runs.
    testsupport::LogLines log;
    // An ordinary store over the same file: it redelivers the purchase, and this time the
    // confirmation is kept.
    Start();
    EXPECT_EQ(Gems(), 80) << "the redelivery is recognised by its transaction";
    EXPECT_TRUE(log.Contains("was granted before; it is only confirmed now"));
    EXPECT_TRUE(store->Unconfirmed().empty());
}

// Only the scene changes here. Runtime, wallet and store connection stay, so the new manager must
// learn of the open purchase from the store that the old one was using.
TEST_F(PurchaseTest, AReloadedSceneHearsTheWaitingPurchasesAgain) {
    Start();
    grantsAllowed = false;
    manager->Purchase(IAPInGameProductID::IAPGem1);
    Run(0.5f);
    ASSERT_EQ(manager->PendingCount(), 1);
    // The scene goes (its queue with it) and a new manager connects to the same store.
    engine::GameObject::Destroy(&manager->GetGameObject());
    // Gives the destruction a few frames to take effect before a second manager connects.
    Run(0.1f);
    grantsAllowed = true;
    engine::GameObject& object = engine::GameObject::Create("Purchases2", false);
    object.AddComponent<IAPShopDataManager>().Configure(Content());
    object.AddComponent<StoreIAPProvider>();
    manager = &object.AddComponent<InAppPurchaseManager>();
    // No canGrant is set on this manager, so its default applies and the waiting purchase is
    // granted.
    manager->productsAndIds = Content().products;
    object.AddComponent<PurchaseGrants>().Listen(*manager);
    object.SetActive(true);
    Run(0.5f);
    EXPECT_EQ(Gems(), 80);
    EXPECT_TRUE(store->Unconfirmed().empty());
}

// Same situation as the crash test but without a restart: the purchase is granted from the
// manager's own queue as soon as the condition allows it.
TEST_F(PurchaseTest, AnAnswerWhileTheGameCannotGrantWaitsInTheQueue) {
    Start();
    grantsAllowed = false;
    manager->Purchase(IAPInGameProductID::IAPGem1);
    Run(0.5f);
    EXPECT_EQ(manager->PendingCount(), 1);
    EXPECT_FALSE(manager->IsBusy()) << "the shop is free while the grant waits";
    grantsAllowed = true;
    // No new store call is made, so the grant comes from the manager looking at its queue again as
    // frames run.
    Run(0.1f);
    EXPECT_EQ(Gems(), 80);
    EXPECT_EQ(manager->PendingCount(), 0);
    // A gem pack must leave the ad removal flag in the save untouched.
    EXPECT_EQ(Stored().noAdsPurchased, false);
}

TEST_F(PurchaseTest, StoreAnswersThatPayNothingGrantNothingAndFreeTheShop) {
    struct Case {
        StoreAnswer answer;
        const char* event;
    };
    // The deferred case has to stay last. All cases share one store file, and an approved payment
    // is delivered at the next start, which would spoil the zero gems expected of any case after
    // it.
    const Case cases[] = {{StoreAnswer::Cancel, "failed: The purchase was cancelled"},
                          {StoreAnswer::Decline, "failed: The payment was declined"},
                          {StoreAnswer::Never, "failed: The store did not answer in time"},
                          {StoreAnswer::Defer, "deferred"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Start(c.answer);
        manager->Purchase(IAPInGameProductID::IAPGem1);
        // Only the store that never answers needs this long: its failure comes from the manager's
        // five-second limit, not from the store.
        Run(6.0f);  // beyond the time-out
        EXPECT_EQ(events, (std::vector<std::string>{"started", c.event}));
        EXPECT_FALSE(manager->IsBusy());
        EXPECT_EQ(Gems(), 0);
    }
    // The deferred payment was approved meanwhile: it comes at the next start, once.
    Start();
    EXPECT_EQ(Gems(), 80);
    Start();
    EXPECT_EQ(Gems(), 80);
}

// Goes through the three places a bundle can come back from: the save at a restart, a restore on
// top of that save, and a restore after the save is gone.
TEST_F(PurchaseTest, ABundleIsRecordedWithItsContentsInOneSaveAndRestoredOnAFreshSave) {
    Start();
    manager->Purchase(IAPInGameProductID::StarterPack);
    Run(0.5f);
    // One purchase announces each of its offers in content order, after the single success.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "success", "noads", "resource 5000", "resource 300"}));
    SaveState stored = Stored();
    EXPECT_EQ(stored.purchasedBundles, std::vector<IAPInGameProductID>{IAPInGameProductID::StarterPack});
    EXPECT_TRUE(stored.noAdsPurchased);

    // The contents come from the save; the record of the bundle must not lead to a second grant.
    Start();
    EXPECT_EQ(Coins(), 5000);
    EXPECT_EQ(Gems(), 300);
    // A second delivery of the consumed bundle grants nothing and raises nothing.
    manager->RestorePurchases();
    Run(0.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Gems(), 300);

    // The player starts over (a new save on the same store account): restore brings bundle and ad removal back.
    env.Store().DeleteKey(SaveManager::SaveKey);
    // Written out before Start reopens the settings, so the deletion is what the new run sees.
    env.Store().Flush();
    Start();
    // Ownership alone brings nothing back at start; the player has to ask for the restore.
    EXPECT_EQ(Gems(), 0);
    manager->RestorePurchases();
    Run(0.5f);
    // The fresh save has no record of the bundle, so its full contents are paid again.
    EXPECT_EQ(Gems(), 300);
    EXPECT_EQ(Coins(), 5000);
    EXPECT_TRUE(save->state.noAdsPurchased);
    // One more start shows that the restored purchases were saved as well, not just applied to the
    // running game.
    Start();
    EXPECT_TRUE(Stored().noAdsPurchased);
    EXPECT_EQ(Gems(), 300);
}

// Sets the two product types side by side: the ad removal belongs to the account, while the hero
// bundle is used up with each sale.
TEST_F(PurchaseTest, TheAdRemovalAloneIsRestoredAndAConsumableBundleSellsAgain) {
    Start();
    manager->Purchase(IAPInGameProductID::NoAds);
    Run(0.5f);
    manager->Purchase(IAPInGameProductID::LegendaryHeroPackage);
    Run(0.5f);
    manager->Purchase(IAPInGameProductID::LegendaryHeroPackage);
    Run(0.5f);
    // Two purchases of 1500 gems each.
    EXPECT_EQ(Gems(), 3000) << "a consumable bundle is granted each time";
    // A consumable bundle is left out of the record, since being listed there would block the next
    // sale.
    EXPECT_TRUE(Stored().purchasedBundles.empty());
    env.Store().DeleteKey(SaveManager::SaveKey);
    env.Store().Flush();
    Start();
    EXPECT_FALSE(save->state.noAdsPurchased);
    manager->RestorePurchases();
    Run(0.5f);
    EXPECT_TRUE(save->state.noAdsPurchased);
    EXPECT_EQ(Gems(), 0) << "consumables are not restored";
}

TEST_F(PurchaseTest, AForgedReceiptAndAnUnknownProductGrantNothing) {
    Start();
    testsupport::LogLines log;
    // A hand-made purchase with a real product id, but with a transaction and receipt that the
    // store never issued.
    engine::services::StorePurchase forged{"gems1", "local-999", "{\"store\":\"local\"}"};
    auto* provider = manager->GetGameObject().GetComponent<StoreIAPProvider>();
    // Handed straight to the provider, as if the store had delivered it. No purchase was begun, so
    // the failure stands alone without a "started".
    provider->OnStorePurchase(forged);
    EXPECT_EQ(events, std::vector<std::string>{"failed: The purchase could not be verified"});
    EXPECT_EQ(Gems(), 0);
    // The product table has no entry for this id, so the request ends before the store is asked
    // and the shop does not stay busy.
    manager->Purchase(IAPInGameProductID::Wood);  // sold for gems, never by the store
    EXPECT_FALSE(manager->IsBusy());
    EXPECT_TRUE(log.Contains("Product Not Found => Wood"));
    // A listener that throws does not reach the store, and the other listeners still run.
    manager->ResourcePurchased.Subscribe([](IAPInGameProductID, int, CollectableType) { throw std::runtime_error("boom"); });
    manager->Purchase(IAPInGameProductID::IAPGem1);
    Run(0.5f);
    EXPECT_EQ(Gems(), 80);
    EXPECT_TRUE(log.Contains("a listener of ResourcePurchased failed: boom"));
    EXPECT_TRUE(store->Unconfirmed().empty());
}

} // namespace
