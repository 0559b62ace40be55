/*
 * Checks how the wallet adds, caps, takes, loads and displays resources, and how the catalogue
 * searches for the nearest provider. The fixture puts a storage, a catalogue and a wallet on one
 * object: the wallet looks up a type's rules in the catalogue, and the catalogue leads to the
 * storage for the limit. Listeners record the events, so tests can check which ones an operation
 * raised as well as the amounts. Most tests call Load first, which replaces the start amounts with
 * those given.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/CollectableManager.h"
#include "foundation/ResourceManager.h"
#include "world/CollectableStorageManager.h"
#include "world/EnvironmentManager.h"
#include "world/ResourceProvider.h"
#include "world/WorldScene.h"

namespace {

// Keeps each call in order, so a test can tell a value shown once from one shown twice, and a fill
// of zero from no fill at all.
class RecordingResourceUI : public ResourceUI {
public:
    std::vector<int> amounts;
    std::vector<float> fills;
    void SetAmount(int amount) override { amounts.push_back(amount); }
    void SetFillAmount(float value) override { fills.push_back(value); }
};

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& root = engine::GameObject::Create("Managers");
        storage = &root.AddComponent<CollectableStorageManager>();
        storage->collectLimitStat.SetBaseValue(100.0f);
        catalogue = &root.AddComponent<CollectableManager>();
        // Capped types get their limit through this link, here 100 from the stat set above.
        catalogue->storageManager = storage;
        // Both arrays are indexed by the numeric value of the type: the first three types are
        // capped, the last three are not. Entries are added in that order, so tests may use
        // collectableDatas[3] for the coin.
        const bool capped[] = {true, true, true, false, false, false};
        const int start[] = {10, 5, 0, 100, 20, 0};
        for (int i = 0; i < CollectableTypeCount; ++i) {
            CollectableData data;
            data.collectableType = static_cast<CollectableType>(i);
            data.useCollectLimit = capped[i];
            data.startAmount = start[i];
            catalogue->collectableDatas.push_back(data);
        }
        wallet = &root.AddComponent<ResourceManager>();
        // The two events follow separate arguments of AddResource: this one the display flag, the
        // next one the gathered flag. It carries the amount really added, not the amount asked
        // for.
        wallet->OnResourceGained.Subscribe([this](CollectableType t, int a) { gained.emplace_back(t, a); });
        wallet->OnAnyResourceGained.Subscribe([this] { ++anyGained; });
        wallet->OnResourcesUpdated.Subscribe([this] { ++updates; });
    }

    // Passes a non-null pointer even for an empty list, so the wallet has to recognise the empty
    // list itself.
    void Load(std::vector<ResourceAmountPair> saved) { wallet->LoadCurrentResources(&saved); }

    engine::Runtime runtime;
    CollectableStorageManager* storage = nullptr;
    CollectableManager* catalogue = nullptr;
    ResourceManager* wallet = nullptr;
    std::vector<std::pair<CollectableType, int>> gained;
    int anyGained = 0;
    int updates = 0;
};

} // namespace

TEST_F(WalletTest, GatheringNearTheCapAddsWhatFitsAndAtTheCapNothingAtAll) {
    Load({{CollectableType::Wood, 95}});
    // Only 5 of the 10 fit between 95 and the limit of 100, and the event reports those 5.
    wallet->AddResource(CollectableType::Wood, 10, true, true);
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Wood), 100);
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_EQ(gained[0], std::make_pair(CollectableType::Wood, 5));
    EXPECT_EQ(anyGained, 1);

    wallet->AddResource(CollectableType::Wood, 1, true, true);
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Wood), 100);
    EXPECT_EQ(gained.size(), 1u);
    EXPECT_EQ(anyGained, 1);  // not even the gathered event

    // Bought, not gathered: never capped, and only the display event.
    wallet->AddResource(CollectableType::Wood, 45, true, false);
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Wood), 145);
    EXPECT_EQ(gained.back(), std::make_pair(CollectableType::Wood, 45));
    EXPECT_EQ(anyGained, 1);
    // Above the limit already: gathering adds nothing.
    wallet->AddResource(CollectableType::Wood, 3, true, true);
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Wood), 145);

    // Uncapped types are never clamped.
    wallet->AddResource(CollectableType::HardCurrencyGem, 500, true, true);
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::HardCurrencyGem), 500);
}

TEST_F(WalletTest, TheCapFollowsTheStorageStatTruncated) {
    Load({{CollectableType::Crystal, 1}});
    // Changed after loading, so the limit has to be read when the resource is added. 1 + 50 is cut
    // to 20, as 20.9 is truncated, not rounded.
    storage->collectLimitStat.SetBaseValue(20.9f);
    wallet->AddResource(CollectableType::Crystal, 50, false, true);
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Crystal), 20);
    EXPECT_EQ(anyGained, 1);
    EXPECT_TRUE(gained.empty());  // no display refresh asked, so no gain event
}

TEST_F(WalletTest, LoadingGivesStartAmountsOrTheSavedAmountsOnTopOfZero) {
    wallet->LoadCurrentResources(nullptr);
    EXPECT_EQ(wallet->GetCurrentResourceData(),
              (std::vector<ResourceAmountPair>{{CollectableType::Wood, 10}, {CollectableType::Crystal, 5},
                                               {CollectableType::Meat, 0}, {CollectableType::Coin, 100},
                                               {CollectableType::HardCurrencyGem, 20}, {CollectableType::RedCrystal, 0}}));
    EXPECT_TRUE(gained.empty());
    // Loading is announced by a single update event and no gain events, so restored amounts are
    // not mistaken for earnings.
    EXPECT_EQ(updates, 1);
}

TEST_F(WalletTest, ASavedWalletOfThreeTypesHoldsZeroOfTheOthersAndLoadsUncapped) {
    // Given in a different order from the types and with three missing. The result still has all
    // six in type order, with zeros for the missing ones instead of their start amounts.
    Load({{CollectableType::Coin, 7}, {CollectableType::Wood, 300}, {CollectableType::RedCrystal, 2}});
    auto data = wallet->GetCurrentResourceData();
    ASSERT_EQ(data.size(), 6u);
    EXPECT_EQ(data[0], ResourceAmountPair(CollectableType::Wood, 300));  // saved above the cap: kept
    EXPECT_EQ(data[1], ResourceAmountPair(CollectableType::Crystal, 0));
    EXPECT_EQ(data[3], ResourceAmountPair(CollectableType::Coin, 7));
    EXPECT_EQ(data[4], ResourceAmountPair(CollectableType::HardCurrencyGem, 0));
    EXPECT_TRUE(gained.empty());
    EXPECT_EQ(anyGained, 0);
}

TEST_F(WalletTest, AnEmptySavedListMeansANewGame) {
    Load({});
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Coin), 100);
}

TEST_F(WalletTest, ATamperedSaveLosesOnlyItsBadEntries) {
    std::vector<std::string> log;
    // Problems only: the first catalogue lookup also writes an info line.
    int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view t) {
        if (level != engine::LogLevel::Info) log.emplace_back(t);
    });
    Load({{static_cast<CollectableType>(9), 5}, {CollectableType::Coin, -50}, {CollectableType::Meat, 4}});
    engine::Log::RemoveSink(sink);
    // An unknown type has no entry and reads as -1, which sets it apart from a known type holding
    // 0. The negative coin amount becomes 0, and the valid meat entry is kept.
    EXPECT_EQ(wallet->GetResourceAmount(static_cast<CollectableType>(9)), -1);
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Coin), 0);
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Meat), 4);
    // Two problem lines for the two bad entries. The sink is gone before the lookups above, so
    // anything they log is not counted.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(WalletTest, UncappedSumsSaturateInsteadOfOverflowing) {
    // Five below the largest int, so adding 10 would overflow, which is undefined for signed
    // integers; the sum must stop at the maximum.
    Load({{CollectableType::HardCurrencyGem, std::numeric_limits<int>::max() - 5}});
    wallet->AddResource(CollectableType::HardCurrencyGem, 10, true, false);
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::HardCurrencyGem), std::numeric_limits<int>::max());
}

TEST_F(WalletTest, TakingRules) {
    Load({{CollectableType::Wood, 10}, {CollectableType::Crystal, 20}});
    EXPECT_EQ(wallet->TryTakeResources(CollectableType::Wood, 4, false), 4);
    // This form takes as much as it can: 4 of 10 went before, so a request for 40 yields the
    // remaining 6.
    EXPECT_EQ(wallet->TryTakeResources(CollectableType::Wood, 40, false), 6);  // what there is
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Wood), 0);
    EXPECT_EQ(wallet->TryTakeResources(CollectableType::Wood, 1, false), 0);
    EXPECT_EQ(wallet->TryTakeResources(CollectableType::Crystal, -5, false), 0);  // never credits
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Crystal), 20);

    // This form takes all or nothing. 25 of 20 is refused with -1 and changes nothing, while 5
    // leaves 15.
    EXPECT_EQ(wallet->TakeResourceIfAvailable(CollectableType::Crystal, 25, false), -1);
    EXPECT_EQ(wallet->TakeResourceIfAvailable(CollectableType::Crystal, 5, false), 5);
    EXPECT_EQ(wallet->TakeResourceIfAvailable(CollectableType::Wood, 0, false), -1);  // holding 0 refuses even 0
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Crystal), 15);

    int taken = 0;
    CollectableType type = CollectableType::Coin;
    std::vector<ResourceAmountPair> cost{{CollectableType::Wood, 5}, {CollectableType::Crystal, 3}};
    // Takes from an entry of the list that has stock, up to the given limit. Here that limit of 2
    // is below the 3 crystals listed, so 2 are taken. The amount and the type come back through
    // the reference arguments.
    wallet->TryTakeResources(cost, 2, taken, type, false);
    EXPECT_EQ(type, CollectableType::Crystal);  // the wood entry holds nothing
    EXPECT_EQ(taken, 2);
    wallet->TryTakeResources(std::vector<ResourceAmountPair>{{CollectableType::Wood, 5}}, 2, taken, type, false);
    // When no entry has stock the type is set to -1, outside the enum, so callers must check it
    // before using it as an index.
    EXPECT_EQ(static_cast<int>(type), -1);
    EXPECT_EQ(taken, 0);
}

TEST_F(WalletTest, ChecksAndLosingAnyResources) {
    EXPECT_TRUE(wallet->HasEnoughResource(CollectableType::Meat, 0));  // no entry yet
    EXPECT_FALSE(wallet->HasEnoughResource(CollectableType::Meat, 1));
    // The cast picks the pointer overload; a null cost counts as not affordable.
    EXPECT_FALSE(wallet->HasEnoughResource(static_cast<const ResourceAmountPair*>(nullptr)));
    Load({{CollectableType::Wood, 10}, {CollectableType::Crystal, 20}});
    EXPECT_EQ(wallet->CheckIfHasEnoughResourceAndReturnColor(CollectableType::Crystal, 21),
              wallet->resourceTakerNotEnoughTextColor);
    // The loss runs across types: all 10 wood goes first, and the other 5 comes out of the 20
    // crystals.
    wallet->LoseAnyResources(15);
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Wood), 0);
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Crystal), 15);
}

TEST_F(WalletTest, RefreshShowsTheAmountAndTheStorageFillOfCappedTypes) {
    auto& hud = engine::GameObject::Create("WoodCounter", false);
    auto& woodUI = hud.AddComponent<RecordingResourceUI>();
    auto& coinUI = engine::GameObject::Create("CoinCounter").AddComponent<RecordingResourceUI>();
    // Connected before Load, because loading is what triggers the refresh being checked.
    catalogue->collectableDatas[0].ui = &woodUI;
    catalogue->collectableDatas[3].ui = &coinUI;
    Load({{CollectableType::Wood, 25}, {CollectableType::Coin, 3}});
    EXPECT_TRUE(hud.ActiveSelf());  // activated to show the amount
    EXPECT_EQ(woodUI.amounts, (std::vector<int>{25}));
    // 25 of the limit of 100 gives 0.25, which a float holds exactly, so comparing for equality
    // works. The coin is uncapped and gets an amount but no fill.
    EXPECT_EQ(woodUI.fills, (std::vector<float>{0.25f}));
    EXPECT_EQ(coinUI.amounts, (std::vector<int>{3}));
    EXPECT_TRUE(coinUI.fills.empty());
    EXPECT_EQ(catalogue->collectableDatas[1].FormattedTextSpriteId(), "<sprite=>");
}

namespace {
// Replaces the neighbour search by one that notes each offset asked for and can answer only at
// offset 2, so a test sees how far the search went.
class RingEnvironment : public EnvironmentManager {
public:
    std::vector<int> asked;
    ResourceProvider* answerAtTwo = nullptr;
    ResourceProvider* FindResourceProviderInNeighboursFromIndex(int offset, CollectableType) override {
        asked.push_back(offset);
        return offset == 2 ? answerAtTwo : nullptr;
    }
};
} // namespace

TEST_F(WalletTest, NearestNodeSearchWidensRingByRing) {
    auto& env = engine::GameObject::Create("World").AddComponent<RingEnvironment>();
    WorldScene::ConnectResourceSearch(*catalogue, env);
    EXPECT_EQ(catalogue->FindNearestResourceProvider(CollectableType::Wood), nullptr);
    // Without a find, the search stops after offset 4 and returns null, so it always ends.
    EXPECT_EQ(env.asked, (std::vector<int>{0, 1, 2, 3, 4}));
    auto& node = engine::GameObject::Create("Tree").AddComponent<ResourceProvider>();
    env.answerAtTwo = &node;
    env.asked.clear();
    EXPECT_EQ(catalogue->FindNearestResourceProvider(CollectableType::Wood), &node.GetTransform());
    // The search stops at the first ring that answers, so offsets 3 and 4 are not asked.
    EXPECT_EQ(env.asked, (std::vector<int>{0, 1, 2}));
    // The types run from 0 to 5, so 6 is the first value past the end and must give null instead
    // of a read outside the list.
    EXPECT_EQ(catalogue->GetCollectableDataFromType(static_cast<CollectableType>(6)), nullptr);
}
