/*
 * Checks how an enemy decides: whom it targets, when it lets go, which attack it picks and how
 * wide it bites. The fixture puts the party's midpoint at the origin, so the pack there is awake
 * and its brain runs as time is stepped. Tests that need it quiet move the midpoint 100 units
 * away. Unit registers one kind and returns the first member of its pack. Some tests then question
 * the brain directly with no frame in between, so that positions and party order alone decide the
 * answer.
 */
#include <gtest/gtest.h>

#include <array>

#include "CombatTestScene.h"
#include "combat/AnimatorEventTransmitter.h"
#include "combat/Enemy.h"
#include "combat/EnemyAttackBehaviour.h"
#include "combat/EnemyAttackController.h"
#include "combat/SimpleMeleeAttackBehaviour.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"

namespace {

using namespace combattest;

class EnemyBrainTest : public Battlefield {
protected:
    void SetUp() override {
        Battlefield::SetUp();
        party->midPoint = {0, 0, 0};
    }
    /// One kind, a pack of `count` at the origin; the first unit.
    Enemy& Unit(EnemyKindSettings kind, int count = 1) {
        Register({std::move(kind)});
        // After the move just the type is read, a plain enum value that moving leaves as it was.
        pack = &AddPack(kind.type, {0, 0, 0}, count);
        Enemy* first = pack->Enemies().front().Get();
        // Cancels the scatter of the spawn, so that distances in the tests count from the origin.
        first->GetTransform().SetPosition({0, 0, 0});
        return *first;
    }
    EnemyPackSpawner* pack = nullptr;
};

TEST_F(EnemyBrainTest, ATargetIsTheFirstLivingHeroInPartyOrderWithinReachNotTheNearest) {
    Enemy& enemy = Unit(MakeKind(EEnemyType::Slimy));
    Damageable& a = AddHero("A", {12, 0, 0});
    Damageable& b = AddHero("B", {5, 0, 0});
    AddHero("C", {2, 0, 0});
    EnemyAttackController& brain = *enemy.AttackController();
    // All three heroes are within 15, and A at 12 wins over C at 2 because it was added first.
    // Once A is dead, B at 5 is next in line. With a reach of 1 even C is too far, and the answer
    // is null.
    EXPECT_EQ(brain.FindClosestCharacter(15.0f), &a);
    a.ReceiveDamage(1000.0f, nullptr, {}, {});
    EXPECT_EQ(brain.FindClosestCharacter(15.0f), &b);
    EXPECT_EQ(brain.FindClosestCharacter(1.0f), nullptr);
}

TEST_F(EnemyBrainTest, AUnitTooFarFromHomeDropsItsTargetGoesHomeAndWaitsASecond) {
    Enemy& enemy = Unit(MakeKind(EEnemyType::Slimy));
    Damageable& hero = AddHero("Hero", {0, 0, 3});
    // Longer than the half second a woken pack waits before it searches.
    StepSeconds(0.7f);
    EnemyAttackController& brain = *enemy.AttackController();
    ASSERT_EQ(brain.AttackTarget(), &hero);
    // Pushed 26 m away from its spawner (the leash is 25).
    enemy.GetTransform().SetPosition({26, 0, 0});
    // The hero moves along and stays 2 away, so the target is dropped for the distance from home
    // and not because the hero got out of reach.
    hero.GetTransform().SetPosition({26, 0, 2});
    Step();
    EXPECT_EQ(brain.AttackTarget(), nullptr);
    EXPECT_EQ(enemy.State(), EEnemyState::Idle);
    // The cooldown is kept as a point in time, not as a remaining span, so the pause of 1 second
    // is added to the current time.
    EXPECT_NEAR(brain.attackCooldown, engine::Time::TimeF() + 1.0f, 0.05f);
    // 20 is inside the leash again. What keeps the unit from taking the hero now is the pause:
    // there is no target after 0.8 seconds, and there is one after 1.1.
    enemy.GetTransform().SetPosition({20, 0, 0});
    hero.GetTransform().SetPosition({20, 0, 2});
    StepSeconds(0.8f);
    EXPECT_EQ(brain.AttackTarget(), nullptr);
    StepSeconds(0.3f);
    EXPECT_EQ(brain.AttackTarget(), &hero);
}

TEST_F(EnemyBrainTest, AWakingPackWaitsHalfASecondBeforeItLooksForHeroes) {
    party->midPoint = {100, 0, 0};
    Enemy& enemy = Unit(MakeKind(EEnemyType::Slimy));
    Damageable& hero = AddHero("Hero", {0, 0, 3});
    // The hero stands 3 away, near enough to be found at once by a unit that is awake.
    StepSeconds(1.0f);
    ASSERT_FALSE(pack->IsActive());
    EXPECT_EQ(enemy.AttackController()->AttackTarget(), nullptr);
    party->midPoint = {0, 0, 0};
    // One frame is enough for the pack to notice the midpoint and wake. The wait counts from
    // there: 0.4 seconds is too early, 0.6 is past it.
    Step();
    ASSERT_TRUE(pack->IsActive());
    StepSeconds(0.4f);
    EXPECT_EQ(enemy.AttackController()->AttackTarget(), nullptr);
    StepSeconds(0.2f);
    EXPECT_EQ(enemy.AttackController()->AttackTarget(), &hero);
}

TEST_F(EnemyBrainTest, AHitGivesTheHitterToEveryPackMemberWithoutATarget) {
    party->midPoint = {100, 0, 0};  // asleep: nobody searches on its own
    Enemy& enemy = Unit(MakeKind(EEnemyType::Slimy), 3);
    Damageable& hero = AddHero("Hero", {50, 0, 0});
    Damageable& other = AddHero("Other", {50, 0, 5});
    Step();
    // The second call fills an empty target and does not replace one, so the target is cleared
    // first.
    pack->Enemies()[2]->AttackController()->SetAttackTarget(nullptr);
    pack->Enemies()[2]->AttackController()->SetTargetIfThereIsNoTarget(&other);
    // 1 damage of 30 health leaves the unit alive, so what follows comes from the hit and not from
    // a death.
    enemy.Health()->ReceiveDamage(1.0f, &hero.GetGameObject(), {}, {});
    EXPECT_EQ(enemy.LastHitter(), &hero);
    EXPECT_EQ(pack->Enemies()[0]->AttackController()->AttackTarget(), &hero);
    EXPECT_EQ(pack->Enemies()[1]->AttackController()->AttackTarget(), &hero);
    EXPECT_EQ(pack->Enemies()[2]->AttackController()->AttackTarget(), &other);  // it had one
    // A hit that no hero made changes nothing.
    pack->Enemies()[1]->Health()->ReceiveDamage(1.0f, nullptr, {}, {});
    // The hit resets the last hitter to null, but the target it already had stays.
    EXPECT_EQ(pack->Enemies()[1]->LastHitter(), nullptr);
    EXPECT_EQ(pack->Enemies()[1]->AttackController()->AttackTarget(), &hero);
}

TEST_F(EnemyBrainTest, WeightedChoiceFollowsTheWeightsAndNeverPicksWeightZero) {
    struct Case {
        std::array<int, 3> weights;
        // A share is the weight over the sum of weights: 1, 1, 2 gives 1/4, 1/4 and 2/4, and 0, 1,
        // 1 gives nothing to the first.
        std::array<double, 3> shares;
    };
    for (Case c : {Case{{1, 1, 2}, {0.25, 0.25, 0.5}}, Case{{0, 1, 1}, {0.0, 0.5, 0.5}}}) {
        SCOPED_TRACE(c.weights[0]);
        EnemyKindSettings kind =
            MakeKind(EEnemyType::Boggie, {MakeBite(c.weights[0]), MakeBite(c.weights[1]), MakeBite(c.weights[2])});
        // Without this the brain takes attacks in list order and the weights play no part.
        kind.randomizeAttackBehaviours = true;
        Enemy& enemy = Unit(kind);
        EnemyAttackController& brain = *enemy.AttackController();
        // A fixed seed makes the draws the same on each run, so the tolerance cannot fail by
        // chance.
        engine::Random::InitState(42);
        std::array<int, 3> picks{};
        const int draws = 4000;
        for (int i = 0; i < draws; ++i) {
            // Choosing does not start the attack, so no cooldown begins and the candidates stay
            // the same through all 4000 draws.
            EnemyAttackBehaviour* chosen = brain.GetAttackBehaviour();
            // The three bites have equal values apart from their weights, so they are told apart
            // by address.
            for (size_t k = 0; k < 3; ++k)
                if (brain.attackSet.attackBehaviours[k].Get() == chosen) ++picks[k];
        }
        // 0.03 of 4000 draws is a margin of 120 picks around the expected number.
        for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(picks[k] / static_cast<double>(draws), c.shares[k], 0.03);
        // Unloads this pack before the next case registers the same enemy type with other weights.
        pack->OnAreaUnloaded();
    }
}

TEST_F(EnemyBrainTest, InListOrderABehaviourOnCooldownGivesWayToTheNext) {
    Enemy& enemy = Unit(MakeKind(EEnemyType::Mush, {MakeBite(1, 1.0f), MakeBite(1, 1.0f)}));
    EnemyAttackController& brain = *enemy.AttackController();
    EnemyAttackBehaviour* a = brain.attackSet.attackBehaviours[0].Get();
    EnemyAttackBehaviour* b = brain.attackSet.attackBehaviours[1].Get();
    EXPECT_EQ(brain.GetAttackBehaviour(), a);
    // Performing starts the cooldown, and terminating ends the attack itself, so that cooldown is
    // the one thing keeping the first bite from being chosen.
    a->PerformAttack();
    a->TerminateAttackBehaviour();
    EXPECT_EQ(brain.GetAttackBehaviour(), b);
    // Past the cooldown of 1 second. The second bite is ready as well, so the first returns
    // because of its place in the list. With no hero around, the brain starts no attack of its own
    // meanwhile.
    StepSeconds(1.1f);
    EXPECT_EQ(brain.GetAttackBehaviour(), a);
}

TEST_F(EnemyBrainTest, AUnitChasesBitesAndDropsADeadTarget) {
    Enemy& enemy = Unit(MakeKind(EEnemyType::Slimy));
    // With 10 health, the bites leave 6, then 2, then 0.
    Damageable& hero = AddHero("Hero", {0, 0, 6}, 10.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(enemy.State(), EEnemyState::Chasing);
    // It reaches the hero and bites (4 damage a bite): the third bite kills.
    StepSeconds(8.0f);
    // Health stops at 0 and does not go to -2. The dead hero is let go, although it is still in
    // the party's list.
    EXPECT_FLOAT_EQ(hero.CurrentHealth(), 0.0f);
    EXPECT_EQ(enemy.AttackController()->AttackTarget(), nullptr);
    EXPECT_EQ(enemy.State(), EEnemyState::Idle);
}

TEST_F(EnemyBrainTest, AStationaryUnitAttacksWhereverItsTargetStands) {
    EnemyKindSettings kind = MakeKind(EEnemyType::Planty);
    kind.isStationary = true;
    Enemy& enemy = Unit(kind);
    AddHero("Hero", {0, 0, 5});
    bool attacked = false;
    // Looks after every frame, as the attacking state can come and go between two longer steps.
    // The hero at 5 is far beyond the bite's range of 1.3, so a unit that had to close in would
    // not attack from here.
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        attacked = attacked || enemy.State() == EEnemyState::Attacking;
    }
    EXPECT_LT(enemy.GetTransform().Position().Magnitude(), 0.05f);
    EXPECT_TRUE(attacked);
}

TEST_F(EnemyBrainTest, ABiteReachesSeventyFiveDegreesToEachSideAndNoFurther) {
    Enemy& enemy = Unit(MakeKind(EEnemyType::Slimy));
    party->midPoint = {100, 0, 0};  // asleep, so the brain leaves the test alone
    Step();
    // MakeKind gives a plain bite when no attacks are passed, so the type is known.
    auto& bite = *static_cast<SimpleMeleeAttackBehaviour*>(enemy.AttackController()->attackSet.attackBehaviours[0].Get());
    enemy.GetTransform().SetRotation(engine::Quaternion::Identity());
    struct Case {
        float degrees;
        bool hit;
    };
    // Degrees are counted from straight ahead, positive towards +x. 75 itself still hits, while 80
    // and straight behind do not.
    for (Case c : {Case{75.0f, true}, Case{80.0f, false}, Case{-74.0f, true}, Case{0.0f, true}, Case{180.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        float radians = c.degrees * engine::Mathf::Deg2Rad;
        enemy.GetTransform().SetPositionAndRotation({0, 0, 0}, engine::Quaternion::Identity());
        // The hero stands 1 unit away at the given angle, inside the range of 1.3, so the angle
        // alone decides.
        Damageable& hero = AddHero("Hero", {std::sin(radians), 0.0f, std::cos(radians)});
        bite.PerformAttack();
        bite.animatorEventTransmitter->AnimationEvent("Attack");
        EXPECT_EQ(hero.CurrentHealth() < 100.0f, c.hit);
        bite.animatorEventTransmitter->AnimationEvent("AttackCompleted");
        EXPECT_FALSE(bite.IsPerforming());
        // Takes this hero out of play, so that the next case concerns its own hero.
        hero.GetGameObject().SetActive(false);
        StepSeconds(1.1f);  // off cooldown
    }
}

} // namespace
