// Paying resources over time into props and buildings: the take steps, what a load restores, the
// building's level gate and looks, and the unlock screen's presentations on real time.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "foundation/CollectableManager.h"
#include "foundation/EffectsBuilder.h"
#include "foundation/GameManager.h"
#include "foundation/MenuManager.h"
#include "foundation/PlayerLevelManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/menus/MenuBehaviour.h"
#include "foundation/menus/UiRoot.h"
#include "foundation/menus/UiScene.h"
#include "foundation/utilities/ParticleManager.h"
#include "support/LogLines.h"
#include "world/Building.h"
#include "world/CollectableModelPools.h"
#include "world/CollectableMovementBehavior.h"
#include "world/CollectableStorageManager.h"
#include "world/PayableSpot.h"
#include "world/ResourcesScene.h"
#include "world/UnlockScreen.h"
#include "world/UnlockablesScene.h"

namespace {

using Cost = std::vector<ResourceAmountPair>;
constexpr CollectableType Wood = CollectableType::Wood;
constexpr CollectableType Coin = CollectableType::Coin;
constexpr CollectableType Meat = CollectableType::Meat;

// Builds the economy, effects and menus that paying touches. The raw pointers refer to components
// owned by their game objects. Build and the subscriptions in SetUp record what happens in events,
// gained and shown, which add up over a whole test, even across several payables.
class PayingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The time scale is shared by the whole process, and one test nearly stops it. It is set
        // here and restored in TearDown so that the order of the tests does not matter.
        engine::Time::SetTimeScale(1.0f);
        auto& root = engine::GameObject::Create("Managers");
        storage = &root.AddComponent<CollectableStorageManager>();
        // A limit far above any amount used here, so that storage does not interfere with paying.
        storage->collectLimitStat.SetBaseValue(100000.0f);
        catalogue = &root.AddComponent<CollectableManager>();
        catalogue->storageManager = storage;
        for (int i = 0; i < CollectableTypeCount; ++i) {
            CollectableData data;
            data.collectableType = static_cast<CollectableType>(i);
            data.name = "Type" + std::to_string(i);
            catalogue->collectableDatas.push_back(data);
        }
        wallet = &root.AddComponent<ResourceManager>();
        wallet->LoadCurrentResources(nullptr);
        // Subscribed after the wallet has loaded, so gained holds only what a test causes.
        wallet->OnResourceGained.Subscribe([this](CollectableType t, int a) { gained.emplace_back(t, a); });
        pools = ResourcesScene::Build(CollectablesContent::Defaults(), nullptr, catalogue, nullptr).pools;
        // Set again after the scene pieces are built, so the tests run with this limit whatever
        // value the build left.
        storage->collectLimitStat.SetBaseValue(100000.0f);
        EffectsContent effects;
        ParticleTemplateSettings puff;
        puff.type = ParticleType::PufBlast;
        // The puff is the only particle template, so a playing count of 1 in the tests means
        // exactly one puff.
        effects.particles = {puff};
        particles = EffectsBuilder::Build(effects, nullptr).particles;
        level = &engine::GameObject::Create("PlayerLevelManager").AddComponent<PlayerLevelManager>();
        level->Inititalize(0);
        game = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        menus = &engine::GameObject::Create("MenuManager").AddComponent<MenuManager>();
        MenuContent content;
        ui = &UiScene::Build(*menus, game, content);
        screen = &UnlockScreen::Build(*ui);
        screen->OnCompletedShowing.Subscribe([this] { ++shown; });
        menus->Initialize(nullptr);
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    void Give(CollectableType type, int amount) { wallet->AddResource(type, amount, true, false); }
    int Held(CollectableType type) const { return wallet->GetResourceAmount(type); }

    AreaPayable Payable(Cost cost, AreaPayable::Kind kind = AreaPayable::Kind::Prop, int requiredLevel = 1) {
        AreaPayable payable;
        payable.name = "Spot";
        payable.propName = "Beacon";
        payable.kind = kind;
        payable.requiredLevel = requiredLevel;
        payable.cost = std::move(cost);
        payable.save = {"Unlockables", 1};
        return payable;
    }
    // Builds the prop but does not start its cost. The listeners are added first, so the events
    // raised by SetNeededResourcesAndInitialize are recorded too. A test passes that method the
    // full cost for a fresh prop, a partial list for a saved one, or an empty list for one already
    // paid.
    UnlockableProp& Build(const AreaPayable& payable) {
        UnlockableProp& prop = UnlockablesScene::BuildPayable(payable, {}, nullptr, screen, level);
        UnlockByResource& cost = *prop.unlockByResource;
        cost.OnInitialized.Subscribe([this](bool paid) { events.push_back(paid ? "init(paid)" : "init"); });
        cost.OnReceivedAllResources.Subscribe([this] { events.push_back("all"); });
        cost.OnCompletedForFirstTime.Subscribe([this] { events.push_back("first"); });
        return prop;
    }
    // Real seconds of frames.
    void Run(float seconds) {
        // Summing sixtieths in float can end just short of the requested time, which would add a
        // frame. The small margin prevents that: 0.1 s is six frames, not seven.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) runtime.Step(1.0f / 60.0f);
    }

    // The paying models of a type that are out of their pool, flying to `target`.
    int Flying(CollectableType type, const engine::Transform* target) const {
        int count = 0;
        // Models waiting in the pool are skipped, and so are those heading elsewhere, for example
        // another payable's take point.
        for (const auto& handle : pools->GetModelOnlyPool(type)->SpawnedObjects())
            if (CollectableModelOnly* model = handle.Get(); model != nullptr && !model->IsAvailableInPool())
                count += model->MovementBehavior()->CollectionPoint() == target ? 1 : 0;
        return count;
    }

    engine::Runtime runtime;
    CollectableModelPools* pools = nullptr;
    Zubaris::Utilities::ParticleManager* particles = nullptr;
    CollectableManager* catalogue = nullptr;
    CollectableStorageManager* storage = nullptr;
    ResourceManager* wallet = nullptr;
    PlayerLevelManager* level = nullptr;
    GameManager* game = nullptr;
    MenuManager* menus = nullptr;
    UiRoot* ui = nullptr;
    UnlockScreen* screen = nullptr;
    std::vector<std::string> events;
    std::vector<std::pair<CollectableType, int>> gained;
    int shown = 0;
};

// The step grows by one with each take up to 10: 1 to 10 make 55, four more tens make 95, and the
// last take is cut to the 5 still owed.
TEST_F(PayingTest, AHundredWoodIsPaidInFifteenTakesOfOneUpToTen) {
    Give(Wood, 1000);
    UnlockByResource& cost = *Build(Payable({{Wood, 100}})).unlockByResource;
    cost.SetNeededResourcesAndInitialize(cost.neededResources);
    std::vector<int> takes;
    int before = Held(Wood);
    // TakeOnce returns false once there is nothing left to pay, which ends the loop. The amounts
    // are read from the wallet, so they show what really left it.
    while (cost.TakeOnce()) {
        takes.push_back(before - Held(Wood));
        before = Held(Wood);
    }
    EXPECT_EQ(takes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 10, 5}));
    EXPECT_TRUE(cost.IsCompleted());
    EXPECT_EQ(events, (std::vector<std::string>{"init", "all", "first"}));
}

TEST_F(PayingTest, EachTakeTakesOneTypeTheWalletHoldsAndAShortStockStopsTheTaking) {
    Give(Coin, 50);
    UnlockByResource& mixed = *Build(Payable({{Wood, 30}, {Coin, 20}})).unlockByResource;
    mixed.SetNeededResourcesAndInitialize(mixed.neededResources);
    // Wood comes first in the cost, but the wallet has none, so the take moves on to the coins
    // instead of stopping.
    ASSERT_TRUE(mixed.TakeOnce());
    EXPECT_EQ(mixed.neededResources, (Cost{{Wood, 30}, {Coin, 19}}));

    Give(Wood, 10);  // 1 + 2 + 3 + 4
    UnlockByResource& wood = *Build(Payable({{Wood, 40}})).unlockByResource;
    wood.SetNeededResourcesAndInitialize(wood.neededResources);
    // Uses up exactly the 10 wood given, so 30 are still owed and the next step would be 5.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(wood.TakeOnce());
    Give(Wood, 3);
    wood.StartTaking();
    ASSERT_TRUE(wood.TakeOnce());  // step 5, but only 3 held
    // The take is cut to the 3 in stock: 30 - 3 = 27. That it took more than 1 also shows that
    // StartTaking did not put the step back to the beginning.
    EXPECT_EQ(wood.RemainingAmount(Wood), 27);
    EXPECT_FALSE(wood.TakeOnce());
    EXPECT_FALSE(wood.IsTaking());
    // The short take still moved the step on from 5 to 6, while the failed one after it did not
    // change it.
    EXPECT_EQ(wood.CalculateTakeCount(), 6);
}

TEST_F(PayingTest, ACostLoadedPaidRebuildsItsPaidStateWithoutTheFirstTimeEffects) {
    UnlockableProp& prop = Build(Payable({{Wood, 30}}));
    UnlockByResource& cost = *prop.unlockByResource;
    // The search includes inactive children, so the board is found whatever state it was built in.
    PayableSpot* spot = prop.GetComponentInChildren<PayableSpot>(true);
    ASSERT_NE(spot, nullptr);
    // An empty list means that nothing is owed. The listeners that rebuild the paid look still get
    // "all", while "first" is held back because it stands for the one-time effects.
    cost.SetNeededResourcesAndInitialize({});
    EXPECT_EQ(events, (std::vector<std::string>{"init(paid)", "all"}));
    EXPECT_TRUE(cost.IsCompleted());
    EXPECT_FALSE(spot->IsEnabled()) << "a paid board is switched off at once";
    EXPECT_FALSE(screen->IsShowing());
    cost.ForceComplete();  // already paid: no second puff, menu or modifier
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(PayingTest, ASavedCostIsCheckedAgainstTheContentsCost) {
    testsupport::LogLines log;
    UnlockByResource& cost = *Build(Payable({{Wood, 30}, {Coin, 20}})).unlockByResource;
    // After a content change: a type no longer in the cost, more left than the cost, a repeated type.
    cost.SetNeededResourcesAndInitialize({{Meat, 5}, {Coin, 50}, {Wood, 4}, {Wood, 3}});
    EXPECT_EQ(cost.neededResources, (Cost{{Coin, 20}, {Wood, 7}}));
    EXPECT_EQ(cost.orgNeededResources, (Cost{{Wood, 30}, {Coin, 20}}));
    EXPECT_GE(log.Count("Saved cost of Spot"), 3);
    // Progress mode never shows a negative amount paid, and a paid type shows full.
    cost.showProgress = true;
    // Wood is missing from what is owed, so it counts as fully paid: 30/30. All 20 coins are still
    // owed, so 0/20. The slots follow the order of the full cost, not of the remaining one.
    cost.neededResources = {{Coin, 20}};
    cost.OnUpdated();
    EXPECT_EQ(cost.resourceUIs[0]->Text(), "30/30");
    EXPECT_EQ(cost.resourceUIs[1]->Text(), "0/20");
}

// The wallet held just 3 of the 30 wood, so forcing clears the rest without needing the stock. The
// second call finds the cost completed and raises nothing.
TEST_F(PayingTest, ForcingAHalfPaidCostRaisesEveryCompletionEventOnce) {
    Give(Wood, 3);
    UnlockByResource& cost = *Build(Payable({{Wood, 30}})).unlockByResource;
    cost.SetNeededResourcesAndInitialize(cost.neededResources);
    cost.TakeOnce();
    cost.ForceComplete();
    cost.ForceComplete();
    EXPECT_EQ(events, (std::vector<std::string>{"init", "all", "first"}));
    EXPECT_TRUE(cost.neededResources.empty());
}

TEST_F(PayingTest, ABuildingOpensToBuyingWhenTheShownLevelReachesItsRequiredLevel) {
    // The cast is not checked at run time. It holds because a payable of kind Building makes
    // UnlockablesScene create a Building; the default kind would make it invalid.
    auto& building = static_cast<Building&>(Build(Payable({{Wood, 10}}, AreaPayable::Kind::Building, 5)));
    // The required level is compared with the shown level, which is one above the internal one.
    // With 4 shown the building stays locked, just below its required 5.
    level->SetEXP(level->GetRequiredTotalEXPForLevel(2));  // internal 3, shown 4
    building.unlockByResource->SetNeededResourcesAndInitialize(building.unlockByResource->neededResources);
    EXPECT_FALSE(building.IsLevelUnlocked());
    ASSERT_EQ(building.activateOnLevelLocked.size(), 1u);
    EXPECT_TRUE(building.activateOnLevelLocked[0]->ActiveSelf());
    EXPECT_FALSE(building.activateOnLevelUnlocked[0]->ActiveSelf());
    EXPECT_EQ(building.requiredLevelText->GetText(), "5");
    // Earns only the difference to the next total. The building must hear of the new level by
    // itself, as it is not initialised again. Passing the gate allows buying but does not unlock
    // the building.
    level->EarnEXP(level->GetRequiredTotalEXPForLevel(3) - level->CurrentTotalEXP());  // internal 4, shown 5
    EXPECT_TRUE(building.IsLevelUnlocked());
    EXPECT_FALSE(building.activateOnLevelLocked[0]->ActiveSelf());
    EXPECT_TRUE(building.activateOnLevelUnlocked[0]->ActiveSelf());
    EXPECT_FALSE(building.IsUnlocked());

    Give(Wood, 10);
    // Four takes of 1, 2, 3 and 4 use exactly the 10 wood. After that the built look replaces the
    // buying look, so only one of them is shown.
    while (building.unlockByResource->TakeOnce()) {
    }
    EXPECT_TRUE(building.IsUnlocked());
    EXPECT_TRUE(building.activateOnAllResourcesReceived[0]->ActiveSelf());
    EXPECT_FALSE(building.activateOnLevelUnlocked[0]->ActiveSelf());
    EXPECT_EQ(particles->PlayingCount(), 1) << "the puff";
    EXPECT_FALSE(screen->IsShowing()) << "a building without a menu only puffs";
}

TEST_F(PayingTest, ABuildingLoadedPaidShowsOnlyItsBuiltLook) {
    auto& building = static_cast<Building&>(Build(Payable({{Wood, 10}}, AreaPayable::Kind::Building, 1)));
    MenuBehaviour& menu = ui->AddMenu<MenuBehaviour>("BuildingMenu");
    // Attached before the cost is initialised, because that is the moment at which a mistaken
    // opening would happen.
    building.attachedMenu.Reset(&menu);
    building.unlockByResource->SetNeededResourcesAndInitialize({});
    EXPECT_FALSE(menu.IsOpen()) << "its menu opens only at the moment of payment";
    EXPECT_TRUE(building.activateOnAllResourcesReceived[0]->ActiveSelf());
    EXPECT_FALSE(building.activateOnLevelUnlocked[0]->ActiveSelf());
    EXPECT_FALSE(building.activateOnLevelLocked[0]->ActiveSelf());
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_EQ(particles->PlayingCount(), 0) << "no puff for what was paid before";
}

// The takes are 1 wood, 2 wood and then 2 coins. The step has reached 3 by then but is cut to what
// is owed, so the three takes launch three models for five units.
TEST_F(PayingTest, EveryTakeFliesOneModelOfTheTakenTypeToTheTakePointAndAPaidBuildingPuffsAndOpensItsMenu) {
    Give(Wood, 10);
    Give(Coin, 2);
    auto& building = static_cast<Building&>(Build(Payable({{Wood, 3}, {Coin, 2}}, AreaPayable::Kind::Building)));
    MenuBehaviour& menu = ui->AddMenu<MenuBehaviour>("BuildingMenu");
    building.attachedMenu.Reset(&menu);
    UnlockByResource& cost = *building.unlockByResource;
    cost.SetNeededResourcesAndInitialize(cost.neededResources);
    const engine::Transform* point = cost.takePoint.Get();
    ASSERT_NE(point, nullptr);
    ASSERT_TRUE(cost.TakeOnce());  // 1 wood
    ASSERT_TRUE(cost.TakeOnce());  // 2 wood: one model whatever the amount
    // No frame has run yet, so both models are still in the air. The wallet is charged at the
    // take, not when the model arrives.
    EXPECT_EQ(Flying(Wood, point), 2);
    EXPECT_EQ(Flying(Coin, point), 0);
    ASSERT_TRUE(cost.TakeOnce());  // the last 2 coins
    EXPECT_EQ(Flying(Coin, point), 1);
    EXPECT_TRUE(cost.IsCompleted());
    EXPECT_TRUE(menu.IsOpen()) << "a building with a menu opens it when paid";
    EXPECT_EQ(particles->PlayingCount(), 1);
    // Long enough for all the flights to end. A model that never returned would be missing from
    // the pool for later use.
    Run(2.0f);
    EXPECT_EQ(pools->ModelsInFlight(), 0) << "every model arrived and went back to its pool";
    EXPECT_EQ(Held(Wood), 7);
    EXPECT_EQ(Held(Coin), 0);
}

TEST_F(PayingTest, AProgressBoardKeepsASlotForEveryTypeOfTheCostAndAPaidTypeShowsFull) {
    AreaPayable payable = Payable({{Wood, 30}, {Coin, 20}});
    payable.showProgress = true;
    UnlockByResource& cost = *Build(payable).unlockByResource;
    // Only coins remain in the saved list, yet the wood keeps its slot because the board is built
    // from the full cost. Of 20 coins 5 are owed, so 15 are paid and the bar stands at 0.75.
    cost.SetNeededResourcesAndInitialize({{Coin, 5}});  // the wood is paid, the coins are not yet
    ASSERT_EQ(cost.resourceUIs.size(), 2u);
    for (const auto& slot : cost.resourceUIs) EXPECT_TRUE(slot->GetGameObject().ActiveSelf());
    EXPECT_EQ(cost.resourceUIs[0]->Text(), "30/30");
    EXPECT_FLOAT_EQ(cost.resourceUIs[0]->fill->FillAmount(), 1.0f);
    EXPECT_EQ(cost.resourceUIs[1]->Text(), "15/20");
    EXPECT_FLOAT_EQ(cost.resourceUIs[1]->fill->FillAmount(), 0.75f);
}

TEST_F(PayingTest, APresentedResourceIsInTheWalletAtOnceAndShownWhenTheScreenClosesOnRealTime) {
    // Game time nearly stands still, so a screen that counted scaled time would not close within
    // this test. Run passes real seconds.
    engine::Time::SetTimeScale(0.0001f);
    int before = Held(Coin);
    // The wallet is filled at once, but the gained event waits until the screen closes. The two
    // parts of one reward are therefore checked separately.
    screen->SetCollectableAndShow(Coin, 40);
    EXPECT_EQ(Held(Coin), before + 40) << "a save taken during the show must hold the reward";
    EXPECT_TRUE(screen->IsOpen());
    // The screen closes between 1.85 and 1.95 s. Just before that neither the gained event nor the
    // completion has been raised.
    Run(1.85f);
    EXPECT_TRUE(gained.empty());
    EXPECT_EQ(shown, 0);
    Run(0.1f);
    EXPECT_EQ(gained, (std::vector<std::pair<CollectableType, int>>{{Coin, 40}}));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(screen->IsOpen());
}

TEST_F(PayingTest, ASecondPresentationWaitsForTheFirstToFinish) {
    UnlockableProp& first = Build(Payable({{Wood, 10}}));
    screen->SetPropAndShow(first);
    // The same prop is shown twice on purpose: the queue must not merge equal requests. The first
    // is already on screen, so one is pending.
    screen->SetPropAndShow(first);
    EXPECT_EQ(screen->PendingCount(), 1u);
    // The extra 0.3 s covers the change from one presentation to the next. The first must have
    // completed, and the second must have opened without another call.
    Run(screen->menuStayOpenDuration + 0.3f);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(screen->IsShowing());
    EXPECT_TRUE(screen->IsOpen());
    Run(screen->menuStayOpenDuration + 0.3f);
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(screen->IsOpen());
    // With the queue empty the screen must also leave the menu manager's list, or the game would
    // go on treating a menu as open.
    EXPECT_TRUE(menus->OpenMenus().empty());
}

} // namespace
