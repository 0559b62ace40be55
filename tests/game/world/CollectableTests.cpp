/*
 * Checks how resources travel from the ground to the wallet: the flight curve, pooled models that
 * follow a target, crediting against the storage limit, and world pickups handed to a collector.
 * Apart from the flight curve test, the tests run in the HarvestTest scene, whose SetUp joins
 * wallet, storage, pools and recorded messages around a base capacity of 100. Timed tests launch a
 * model and then step the runtime, so what they expect depends on the total time stepped so far.
 * The two capacity tests call Initialize again after SetUp's own call, with the fields or the
 * saved record they need.
 */
#include <gtest/gtest.h>

#include "HarvestTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "world/Collectable.h"
#include "world/CollectableModelOnly.h"
#include "world/CollectableMovementBehavior.h"
#include "world/Collector.h"
#include "foundation/IRewardedUseCounter.h"

using harvesttest::HarvestTest;

namespace {

// Sits on the storage's own object, where the storage reaches it through the IRewardedUseCounter
// interface, so a test can tell an accepted rewarded increase from a refused one.
class RecordingCounter : public engine::Component, public IRewardedUseCounter {
public:
    int uses = 0;
    void IncreaseUse() override { ++uses; }
};

} // namespace

// FlightPosition is a static function of start, target and progress, so this test needs neither
// the scene nor a runtime.
TEST(CollectableFlight, ArcReachesTheTargetAtTheEndAndRisesAtMostAboutAFifthOverHalfAUnit) {
    const engine::Vector3 start{0, 0, 0};
    const engine::Vector3 target{10, 0, 0};
    EXPECT_LT(engine::Vector3::Distance(CollectableMovementBehavior::FlightPosition(start, target, 1.0f), target), 1e-4f);
    float highest = 0.0f;
    // Samples progress in steps of 0.01. With both ends at height 0 the y value is the arc alone:
    // at t = 0.65 it is 0.65 * sin(117 degrees), about 0.579.
    for (int i = 0; i <= 100; ++i)
        highest = std::max(highest, CollectableMovementBehavior::FlightPosition(start, target, i / 100.0f).y);
    EXPECT_NEAR(highest, 0.58f, 0.01f) << "t sin(pi t) peaks near t = 0.65";
}

TEST_F(HarvestTest, ModelFollowsAMovingTargetAndTheDefaultPresetAppliesWithoutOne) {
    // The first value is the fall time and the third the wait on the ground before the credit.
    // LaunchPickup below is given no movement data, so these values must reach the model as the
    // default.
    catalogue->defaultCollectableMovementData = {0.4f, 2.0f, 0.2f, false, {}};
    auto& target = engine::GameObject::Create("Target");
    target.GetTransform().SetPosition({8, 1, 0});
    CollectableModelOnly* model = pools->LaunchPickup(CollectableType::Crystal, {0, 1, 0}, {0, 0.3f, 0}, &target.GetTransform());
    ASSERT_NE(model, nullptr);
    CollectableMovementBehavior* movement = model->MovementBehavior();
    EXPECT_FLOAT_EQ(movement->CurrentMovementData().fallDownTime, 0.4f);
    // The landing point's height is replaced by the ground point's 0.3, so only the horizontal
    // distance is measured. The height has its own check below.
    const float landing = engine::Vector3::Distance({movement->LandingPoint().x, 0.3f, movement->LandingPoint().z}, {0, 0.3f, 0});
    EXPECT_GE(landing, 1.5f - 1e-4f);
    EXPECT_LE(landing, 2.0f + 1e-4f);
    EXPECT_NEAR(movement->LandingPoint().y, 0.3f, 1e-4f) << "the landing point is at the ground point's height";

    // Time is now 0.5 s, between the landing at 0.4 s and the credit at 0.6 s. The next 0.15 s
    // passes the credit.
    runtime.StepSeconds(0.5f);
    EXPECT_EQ(Held(CollectableType::Crystal), 0) << "landed after 0.4 s, credited after a further 0.2 s";
    runtime.StepSeconds(0.15f);
    EXPECT_EQ(Held(CollectableType::Crystal), 1);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, "+1");
    EXPECT_EQ(messages->shown[0].colour, engine::Color(0, 1, 0, 1));

    // The hero walks on; the model ends at where the hero is at t = 1, not where it was at landing.
    target.GetTransform().SetPosition({8, 1, 6});
    // Time is now 0.9 s and the flight is still under way, so the second move of the target
    // happens in mid-flight. The last 0.4 s is enough for the model to arrive and go back to its
    // pool.
    runtime.StepSeconds(0.25f);
    EXPECT_TRUE(movement->IsMovingToTarget());
    target.GetTransform().SetPosition({8, 1, 10});
    runtime.StepSeconds(0.4f);
    EXPECT_TRUE(model->IsAvailableInPool());
    EXPECT_LT(engine::Vector3::Distance(model->GetTransform().Position(), {8, 1, 10}), 0.01f);
}

TEST_F(HarvestTest, PayingFlightWithoutLandingActionCreditsNothing) {
    auto& target = engine::GameObject::Create("PayPoint");
    auto* pool = pools->GetModelOnlyPool(CollectableType::Wood);
    CollectableModelOnly* model = pool->GetNextObject();
    ASSERT_NE(model, nullptr);
    // The last argument is the landing action, and the credit is given there. With nullptr the
    // model flies and returns to its pool but adds nothing and shows no message, as paying needs.
    model->MoveToTarget({0, 1, 0}, {0, 0, 0}, &target.GetTransform(), &catalogue->resourceTakerCollectableMovementData, nullptr);
    runtime.StepSeconds(3.0f);
    EXPECT_EQ(Held(CollectableType::Wood), 0);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_TRUE(model->IsAvailableInPool());
    model->ReleaseSelf();  // a second release of a model already back changes nothing
    // Two models are taken with no release in between. Had the second release queued the model
    // again, both calls could return the same one.
    CollectableModelOnly* first = pool->GetNextObject();
    CollectableModelOnly* second = pool->GetNextObject();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "a model is never handed out twice";
}

TEST_F(HarvestTest, FullStorageStillShowsPlusOneButKeepsTheStockAtTheCapacity) {
    wallet->AddResource(CollectableType::Wood, 150, false, true);
    ASSERT_EQ(Held(CollectableType::Wood), 100) << "a gathered amount stops at the capacity";
    // CreditType is static and gets no wallet, so it finds the scene's wallet itself. The stock is
    // already at 100, so both units are lost, yet each shows its "+1".
    CollectableModelOnly::CreditType(CollectableType::Wood, {0, 0, 0});
    CollectableModelOnly::CreditType(CollectableType::Wood, {0, 0, 0});
    EXPECT_EQ(Held(CollectableType::Wood), 100);
    EXPECT_EQ(messages->Count("+1"), 2);
    EXPECT_EQ(messages->Count("STORAGE FULL"), 1) << "announced, not on every unit";
    CollectableModelOnly::CreditType(CollectableType::Coin, {0, 0, 0});
    EXPECT_EQ(Held(CollectableType::Coin), 1) << "uncapped types are not limited";
}

// Three buildings give 100 + 3 * 50 = 250, and two rewarded increases add 2 * 25 for 300. The
// modifier count tells adding from editing: three building modifiers plus a single rewarded one
// make 4, however many increases follow.
TEST_F(HarvestTest, CapacityIsBasePlusBuildingsPlusOneRewardedModifierThatLaterIncreasesEdit) {
    storage->buildingStorageIncreaseAmount = 50;
    storage->rewardedStorageIncreaseAmount = 25;
    storage->rewardedIncreaseCountLimit = 2;
    auto& counter = storage->GetGameObject().AddComponent<RecordingCounter>();
    storage->Initialize(nullptr);
    int buildings[3];
    // A building is known by its address alone, so plain ints serve as buildings here. The same
    // address is what makes the repeated announcement below recognisable.
    for (int& building : buildings) storage->AddBuiltStorageBuilding(&building);
    EXPECT_EQ(storage->Capacity(), 250);
    storage->InreaseRewardedStorage();
    EXPECT_EQ(storage->collectLimitStat.Modifiers().size(), 4u) << "the first rewarded increase adds its modifier";
    storage->InreaseRewardedStorage();
    EXPECT_EQ(storage->collectLimitStat.Modifiers().size(), 4u) << "the second edits it";
    EXPECT_EQ(storage->Capacity(), 300);
    EXPECT_EQ(counter.uses, 2);

    storage->InreaseRewardedStorage();
    EXPECT_EQ(storage->Capacity(), 300) << "at the limit nothing changes";
    EXPECT_EQ(counter.uses, 2) << "and no rewarded use is recorded";
    EXPECT_TRUE(storage->IsRewardedMaxed());

    storage->AddBuiltStorageBuilding(&buildings[0]);
    EXPECT_EQ(storage->Capacity(), 300) << "a building announced twice does not stack";
}

// Only the count is saved, not the amount gained. Start-up multiplies it by the component's own
// increase amount of 25, giving 175.
TEST_F(HarvestTest, SavedRewardedCountRebuildsItsModifierAtStartUp) {
    PDCollectableStorage record;
    record.increasedRewardedCount = 3;
    storage->Initialize(&record);
    EXPECT_EQ(storage->currentRewardedIncreaseCount, 3);
    EXPECT_EQ(storage->Capacity(), 100 + 3 * 25);
}

TEST_F(HarvestTest, AWorldCollectableTouchedTwiceIsCollectedOnceAndCreditedUncapped) {
    auto& object = engine::GameObject::Create("Coin");
    auto& coin = object.AddComponent<Collectable>();
    coin.type = CollectableType::Wood;
    coin.worthAmount = 150;
    auto& collectorObject = engine::GameObject::Create("Collector");
    auto& collector = collectorObject.AddComponent<Collector>();
    int arrivals = 0;
    // The callback does the crediting: Collect only reports the arrival, and the collector then
    // adds the pickup's worth to the wallet.
    auto credit = [&](Collectable& collected) {
        ++arrivals;
        collector.OnCollectableCollected(collected);
    };
    coin.Collect(collectorObject.GetTransform(), credit);
    // The runtime is not stepped anywhere in this test, so the first Collect has already run the
    // callback when this call comes. The pickup must remember that it was taken, or the wallet
    // would hold 300.
    coin.Collect(collectorObject.GetTransform(), credit);
    EXPECT_EQ(arrivals, 1);
    // 150 is above the storage capacity of 100, and wood is a capped type, so the full amount
    // shows that this path skips the limit.
    EXPECT_EQ(Held(CollectableType::Wood), 150) << "a collected pickup is not a gathered amount";
}
