/*
 * Checks how a resource node turns lost health into lost pieces, and lost pieces into collectables
 * credited to the player. The first two tests call the static arithmetic of ResourceProvider
 * directly; the others build one tree of 4 pieces, 10 wood and 8 health, and a hero whose head is
 * the target. A hit passes through the node's damageable and throws pooled models at once, but the
 * wood is credited only when they land. The tests therefore look at pieces and models right after
 * a hit, and step the runtime before they read the held amount.
 */
#include <gtest/gtest.h>

#include <set>

#include "HarvestTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "foundation/Damageable.h"
#include "heroes/Character.h"
#include "world/CollectableModelOnly.h"
#include "world/CollectableMovementBehavior.h"
#include "world/ResourceProvider.h"

using harvesttest::HarvestTest;

// The rows agree with the health fraction times 4, rounded up, plus one and capped at 4. At 60%
// that is 2.4, so 3 + 1 = 4 pieces; at exactly 50% it is 2 + 1 = 3. The last piece is reached only
// at zero health, since even 1% still shows 2.
TEST(ResourceNodePieces, ShownPiecesFollowTheHealthFraction) {
    struct Row {
        float percent;
        int pieces;
    };
    for (Row row : {Row{100, 4}, Row{60, 4}, Row{50, 3}, Row{30, 3}, Row{25, 2}, Row{1, 2}, Row{0, 1}}) {
        SCOPED_TRACE(row.percent);
        // The factor 0.08 turns a percentage into health out of 8: 25 becomes 2.
        EXPECT_EQ(ResourceProvider::TargetPieceCount(row.percent * 0.08f, 8.0f, 4), row.pieces);
    }
    // Broken nodes give a safe answer instead of a division by zero or a negative index.
    EXPECT_EQ(ResourceProvider::TargetPieceCount(0.0f, 0.0f, 4), 1);
    // The minimum of one piece holds only for a node that has pieces at all.
    EXPECT_EQ(ResourceProvider::TargetPieceCount(5.0f, 8.0f, 0), 0);
}

TEST(ResourceNodePieces, DropsOfTheLostPiecesAddUpToTheAmountInSinglePrecision) {
    struct Row {
        int amount;
        int drops[3];
    };
    // The split of 10 is 3, 4, 3 in single precision (3, 3, 4 in double).
    for (Row row : {Row{5, {2, 2, 1}}, Row{6, {2, 2, 2}}, Row{10, {3, 4, 3}}}) {
        SCOPED_TRACE(row.amount);
        int total = 0;
        // A node of 4 pieces can lose 3, as one stays, so k runs from 1 to 3. k = 1 is the first
        // piece lost from a full node.
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(ResourceProvider::ModelsForLostPiece(row.amount, 4, k), row.drops[k - 1]) << "k " << k;
            total += ResourceProvider::ModelsForLostPiece(row.amount, 4, k);
        }
        EXPECT_EQ(total, row.amount);
    }
    EXPECT_EQ(ResourceProvider::ModelsForLostPiece(5, 1, 1), 0) << "a node of one piece never throws";
}

class ResourceNodeTest : public HarvestTest {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the base one, so it has to be called by hand before the scene
        // is used.
        HarvestTest::SetUp();
        AreaResourceNode record;
        record.name = "Tree";
        record.collectableType = CollectableType::Wood;
        record.parts = 4;
        record.resourceAmount = 10;
        record.maxHealth = 8.0f;
        record.healCooldown = 1000.0f;  // no regrowth unless a test heals
        // With 4 pieces and an amount of 10, losing k = 1, 2 and 3 throws 3, 4 and 3 models; the
        // counts in the tests below come from this split.
        node = &ResourcesScene::BuildNode(record, nullptr, {0, 0, 0}, nullptr);
        auto& heroObject = engine::GameObject::Create("Hero");
        heroObject.GetTransform().SetPosition({6, 0, 0});
        hero = &heroObject.AddComponent<Character>();
        auto& head = engine::GameObject::Create("Head", &heroObject.GetTransform());
        head.GetTransform().SetLocalPosition({0, 1.8f, 0});
        hero->head.Reset(&head.GetTransform());
        node->OnCompletelyDestroyedEvent.Subscribe([this] { ++destroyed; });
        runtime.Step();  // the node's first frame: it listens to its health from now on
    }

    // The hero is passed as the inflictor, which is what makes pieces fall and gives the models
    // their target.
    void Hit(float amount) { node->GetDamageable()->ReceiveDamage(amount, &hero->GetGameObject(), {1, 0, 0}, {0, 1, 0}); }

    // Models still on their way: one that has landed is back in its pool and is skipped, as is a
    // handle whose object is gone.
    std::vector<CollectableModelOnly*> ModelsOut() const {
        std::vector<CollectableModelOnly*> out;
        for (const auto& handle : pools->GetModelOnlyPool(CollectableType::Wood)->SpawnedObjects())
            if (CollectableModelOnly* model = handle.Get(); model != nullptr && !model->IsAvailableInPool()) out.push_back(model);
        return out;
    }

    ResourceProvider* node = nullptr;
    Character* hero = nullptr;
    int destroyed = 0;
};

TEST_F(ResourceNodeTest, OneHitFromFullToZeroThrowsEveryDropToTheHitterAndCreditsThemOnLanding) {
    Hit(8.0f);
    EXPECT_EQ(node->CurrentPieceCount(), 1) << "the last piece stays";
    std::vector<CollectableModelOnly*> models = ModelsOut();
    ASSERT_EQ(models.size(), 10u) << "pieces k = 1, 2 and 3 throw 3 + 4 + 3";
    for (CollectableModelOnly* model : models)
        EXPECT_EQ(model->MovementBehavior()->CollectionPoint(), hero->head.Get());
    EXPECT_EQ(Held(CollectableType::Wood), 0) << "nothing is credited before the models land";

    runtime.StepSeconds(2.0f);
    EXPECT_EQ(Held(CollectableType::Wood), 10);
    // Each model is worth one unit and shows its own message, so 10 models give ten messages and
    // not a single "+10".
    EXPECT_EQ(messages->Count("+1"), 10);
    EXPECT_TRUE(ModelsOut().empty()) << "every model arrived and went back to its pool";
}

TEST_F(ResourceNodeTest, DeathTurnsTheNodeOffOnceAndRegrowthBringsPiecesBackWithoutCredit) {
    Hit(8.0f);
    runtime.StepSeconds(2.0f);
    ASSERT_EQ(Held(CollectableType::Wood), 10);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(node->IsNodeAlive());
    EXPECT_FALSE(node->Collider()->IsEnabled()) << "a destroyed node is no target";
    Hit(1.0f);
    EXPECT_EQ(destroyed, 1) << "a hit on a node already at 0 does not destroy it again";

    // 2.4 of 8 health is 30%, which shows 3 pieces and makes the node a target again.
    node->GetDamageable()->Heal(8.0f * 0.3f, true, false);
    EXPECT_TRUE(node->Collider()->IsEnabled());
    EXPECT_EQ(node->CurrentPieceCount(), 3);
    EXPECT_TRUE(ModelsOut().empty()) << "regrown pieces credit nothing";

    // From 3 pieces down to 1 the node loses k = 2 and k = 3, so 4 + 3 = 7 models fly and the
    // total becomes 10 + 7 = 17.
    Hit(8.0f);
    EXPECT_EQ(ModelsOut().size(), 7u) << "losing the regrown pieces (k = 2 and 3) throws their drops again";
    runtime.StepSeconds(2.0f);
    EXPECT_EQ(Held(CollectableType::Wood), 17);
}

// The piece count is brought up to date only by a hit that has an inflictor, and then from the
// health that is left, not from the size of that hit. Here 4 damage changes nothing visible, and
// 0.5 more drops the first piece with its 3 models.
TEST_F(ResourceNodeTest, DamageWithoutInflictorLeavesPiecesAlone) {
    node->GetDamageable()->ReceiveDamage(4.0f, nullptr, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(node->CurrentPieceCount(), 4);
    EXPECT_TRUE(ModelsOut().empty());
    Hit(0.5f);  // the next hit catches up: 3.5 of 8 left shows 3 pieces
    EXPECT_EQ(node->CurrentPieceCount(), 3);
    EXPECT_EQ(ModelsOut().size(), 3u);
}

TEST_F(ResourceNodeTest, ModelWhoseHeroIsRemovedInFlightLandsAtTheLastKnownPointAndStillCredits) {
    Hit(2.0f);  // 6 of 8 left: 4 pieces, nothing lost
    Hit(2.0f);  // 4 of 8: 3 pieces, one lost
    // The list is taken while the models are in flight, because ModelsOut no longer returns them
    // once they are back in the pool.
    std::vector<CollectableModelOnly*> models = ModelsOut();
    ASSERT_EQ(models.size(), 3u);
    // Copied before the hero is destroyed, since its head cannot be read afterwards.
    const engine::Vector3 lastKnown = hero->head.Get()->Position();
    runtime.StepSeconds(0.6f);  // landed and waiting, or just off the ground
    engine::GameObject::Destroy(&hero->GetGameObject());
    runtime.StepSeconds(1.5f);
    EXPECT_EQ(Held(CollectableType::Wood), 3);
    EXPECT_TRUE(ModelsOut().empty()) << "the models still arrive and go back to their pool";
    for (CollectableModelOnly* model : models)
        EXPECT_LT(engine::Vector3::Distance(model->GetTransform().Position(), lastKnown), 0.01f);
}
