/*
 * Checks what an enemy's death sets off and in which order: leaving the pack, going back to the
 * pool, paying resource, chest and experience, and counting the kill. The fixture subscribes to
 * the manager's reward and kill events and writes each into one list of strings, so a test can
 * compare the whole sequence with an expected list. Burst deaths finish inside the damage call,
 * while an animated death keeps the unit in its pack for a time, so its test steps the clock. A
 * kind has to be registered before a pack of it is added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatTestScene.h"
#include "combat/Enemy.h"
#include "combat/EnemyAttackController.h"
#include "combat/EnemyNavigationController.h"
#include "engine/core/Time.h"

namespace {

using namespace combattest;

class EnemyDeathTest : public Battlefield {
protected:
    void SetUp() override {
        Battlefield::SetUp();
        party->midPoint = {200, 0, 0};
        hero = &AddHero("Hero", {150, 0, 0});
        enemies->ResourceRewardRequested.Subscribe([this](const EnemyManager::ResourceReward& reward) {
            events.push_back("resource");
            rewards.push_back(reward);
        });
        enemies->ExperienceRewardRequested.Subscribe([this](int exp, engine::Vector3) {
            events.push_back("exp " + std::to_string(exp));
        });
        enemies->ChestRewardRequested.Subscribe([this](engine::Vector3) { events.push_back("chest"); });
        enemies->OnEnemyKilled.Subscribe([this](EEnemyType) { events.push_back("killed"); });
        enemies->OnRegularEnemyKilled.Subscribe([this] { events.push_back("regular"); });
        enemies->OnBossEnemyKilled.Subscribe([this] { events.push_back("boss"); });
    }
    // The 1000 damage is far above a unit's health, so one hit kills. The pack must not be empty.
    // A burst unit has left the list when this returns, so a second call would hit the next unit.
    void KillFirst(EnemyPackSpawner& pack) {
        pack.Enemies().front()->Health()->ReceiveDamage(1000.0f, &hero->GetGameObject(), {}, {});
    }

    Damageable* hero = nullptr;
    std::vector<std::string> events;
    std::vector<EnemyManager::ResourceReward> rewards;
};

TEST_F(EnemyDeathTest, ABurstDeathIsBackInItsPoolBeforeItsRewardsAndKillEventsInTheSameFrame) {
    EnemyKindSettings kind = MakeKind(EEnemyType::Mine);
    kind.deathKind = EnemyKindSettings::DeathKind::Burst;
    kind.expOnDeath = 3;
    Register({kind});
    EnemyPackSpawner& pack = AddPack(EEnemyType::Mine, {0, 0, 0}, 1);
    Enemy* unit = pack.Enemies().front().Get();
    pack.OnSingleEnemyKilled.Subscribe([this, unit] {
        events.push_back(std::string("removed") + (unit->IsAvailableInPool() ? " (in pool)" : ""));
    });
    // This listener was added after the fixture's, so "count 1" follows "killed". It also shows
    // that the count is already raised when the listeners run.
    enemies->OnEnemyKilled.Subscribe([this](EEnemyType type) {
        events.push_back("count " + std::to_string(enemies->KillCount(type)));
    });
    KillFirst(pack);
    EXPECT_EQ(events, (std::vector<std::string>{"removed (in pool)", "resource", "exp 3", "killed", "count 1", "regular"}));
    // A second report of the same death changes nothing: the unit is not released into its pool twice.
    pack.RemoveEnemy(unit);
    unit->Health()->ReceiveDamage(1000.0f, &hero->GetGameObject(), {}, {});
    EXPECT_EQ(events.size(), 6u);
    Pool<Enemy>& pool = enemies->GetEnemyTypeData(EEnemyType::Mine)->pool;
    // Two draws in a row would hand out the same unit if the pool had taken it back twice.
    Enemy* first = pool.GetNextObject();
    Enemy* second = pool.GetNextObject();
    EXPECT_EQ(first, unit);
    EXPECT_NE(second, unit);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].target, hero);
    EXPECT_EQ(rewards[0].type, CollectableType::Meat);
}

TEST_F(EnemyDeathTest, TheRewardIsPaidWhereTheUnitDiedEvenWhenItsBodyIsReusedAtOnce) {
    EnemyKindSettings kind = MakeKind(EEnemyType::Mine);
    kind.deathKind = EnemyKindSettings::DeathKind::Burst;
    // With one body in a pool that cannot grow, the second pack can only get the unit that just
    // died.
    kind.poolSize = 1;
    kind.dynamicPool = false;
    Register({kind});
    EnemyPackSpawner& pack = AddPack(EEnemyType::Mine, {0, 0, 0}, 1);
    Enemy* unit = pack.Enemies().front().Get();
    unit->GetTransform().SetPosition({3, 0, 4});
    // Someone hands the free body out again far away before the rewards are paid.
    EnemyPackSpawner& far = AddPack(EEnemyType::Mine, {40, 0, 40}, 1, 30.0f, false);
    // The removal event fires after the unit is back in the pool and before the rewards, which is
    // where the body can be moved away.
    pack.OnSingleEnemyKilled.Subscribe([&far] { far.ReplenishEnemies(1); });
    KillFirst(pack);
    ASSERT_EQ(far.Enemies().front().Get(), unit);
    ASSERT_EQ(rewards.size(), 1u);
    // One offset r is added to both axes, so x - z stays 3 - 4 = -1 whatever r is, and the next
    // two bounds put r between 0 and 0.5. A reward paid at the reused body would have x near 40.
    EXPECT_NEAR(rewards[0].spawnPoint.x - rewards[0].spawnPoint.z, 3.0f - 4.0f, 1e-4f);  // the same r on x and z
    EXPECT_GE(rewards[0].spawnPoint.x, 3.0f);
    EXPECT_LE(rewards[0].spawnPoint.x, 3.5f);
    EXPECT_FLOAT_EQ(rewards[0].spawnPoint.y, 1.0f);
    EXPECT_FLOAT_EQ(rewards[0].groundPoint.y, 0.3f);
}

TEST_F(EnemyDeathTest, AnAnimatedDeathWithASinkLeavesThePackAfterTheWaitAndTheSink) {
    EnemyKindSettings kind = MakeKind(EEnemyType::Slimy);
    kind.animationWaitTime = 1.0f;
    kind.goUndergroundAfterDeath = true;
    Register({kind});
    EnemyPackSpawner& pack = AddPack(EEnemyType::Slimy, {0, 0, 0}, 1);
    KillFirst(pack);
    EXPECT_EQ(events.front(), "resource");  // rewards do not wait for the body
    // The wait is 1 s and the body is gone between 2.9 s and 3.1 s, which leaves about 2 s for the
    // sink.
    StepSeconds(2.9f);
    EXPECT_EQ(pack.EnemiesInPack(), 1);
    StepSeconds(0.2f);
    EXPECT_EQ(pack.EnemiesInPack(), 0);
}

TEST_F(EnemyDeathTest, ABossPaysItsOneOffRewardsByHowManyWereKilledBefore) {
    EnemyKindSettings kind = MakeKind(EEnemyType::Frog_Boss);
    kind.isBoss = true;
    kind.deathKind = EnemyKindSettings::DeathKind::Burst;
    // Each row is {chest, resource} for one kill, chosen by the number of kills before it: after
    // one earlier kill, {false, true} pays the resource and no chest. The fourth kill has no row
    // left and pays the plain resource.
    kind.customRewards = {{true, true}, {false, true}, {true, false}};
    kind.expOnDeath = 50;
    Register({kind});
    std::vector<std::vector<std::string>> perKill;
    for (int kill = 0; kill < 4; ++kill) {
        EnemyPackSpawner& pack = AddPack(EEnemyType::Frog_Boss, {0, 0, 0}, 1);
        events.clear();
        KillFirst(pack);
        perKill.push_back(events);
    }
    using Events = std::vector<std::string>;
    EXPECT_EQ(perKill[0], (Events{"resource", "chest", "exp 50", "killed", "boss"}));
    EXPECT_EQ(perKill[1], (Events{"resource", "exp 50", "killed", "boss"}));
    EXPECT_EQ(perKill[2], (Events{"chest", "exp 50", "killed", "boss"}));
    EXPECT_EQ(perKill[3], (Events{"resource", "exp 50", "killed", "boss"}));
    EXPECT_TRUE(rewards.back().redCrystalMovement);
    EXPECT_EQ(enemies->KillCount(EEnemyType::Frog_Boss), 4);
}

TEST_F(EnemyDeathTest, AKillWithoutAHeroBehindItSendsItsResourceToTheFirstLivingHero) {
    EnemyKindSettings kind = MakeKind(EEnemyType::Mine);
    kind.deathKind = EnemyKindSettings::DeathKind::Burst;
    Register({kind});
    Damageable& second = AddHero("Second", {160, 0, 0});
    hero->ReceiveDamage(1000.0f, nullptr, {}, {});  // the leader is down
    EnemyPackSpawner& pack = AddPack(EEnemyType::Mine, {0, 0, 0}, 2);
    pack.Enemies().front()->Health()->ReceiveDamage(1000.0f, nullptr, {}, {});  // a turret's shot, say
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].target, &second);
    second.ReceiveDamage(1000.0f, nullptr, {}, {});
    // The first unit burst and left the list, so the front is now the second one.
    pack.Enemies().front()->Health()->ReceiveDamage(1000.0f, nullptr, {}, {});
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[1].target, nullptr);  // nobody stands: the model only lands
    EXPECT_EQ(enemies->KillCount(EEnemyType::Mine), 2);
}

TEST_F(EnemyDeathTest, ANegativeKillCountFromAnEditedSaveReadsAsNoKill) {
    EnemyKindSettings kind = MakeKind(EEnemyType::Horn_Boss);
    kind.isBoss = true;
    kind.deathKind = EnemyKindSettings::DeathKind::Burst;
    kind.customRewards = {{true, false}};
    Register({kind});
    // Taken as an index, -5 would point before the first row. It has to be read as 0, which picks
    // {true, false}, a chest without a resource, and the kill then makes the count 1, not -4.
    enemies->GetEnemyTypeData(EEnemyType::Horn_Boss)->savedData.killCount = -5;
    EnemyPackSpawner& pack = AddPack(EEnemyType::Horn_Boss, {0, 0, 0}, 1);
    KillFirst(pack);
    EXPECT_EQ(events.front(), "chest");
    EXPECT_EQ(enemies->KillCount(EEnemyType::Horn_Boss), 1);
}

TEST_F(EnemyDeathTest, ADummyTakesNoDamageAndItsBodyIsANormalUnitInTheNextPack) {
    Register({MakeKind(EEnemyType::Droid)});
    EnemyPackSpawner& dummies = AddPack(EEnemyType::Droid, {0, 0, 0}, 1, 30.0f, false);
    // The flag has to be in place before the load that brings the units.
    dummies.isDummies = true;
    dummies.OnAreaLoaded();
    // Party and hero are now beside the pack, where a normal unit would walk and attack, so
    // standing still proves the dummy setting.
    party->midPoint = {0, 0, 0};
    hero->GetTransform().SetPosition({0, 0, 2});
    Enemy* unit = dummies.Enemies().front().Get();
    engine::Vector3 start = unit->GetTransform().Position();
    StepSeconds(2.0f);
    KillFirst(dummies);
    EXPECT_FLOAT_EQ(unit->Health()->CurrentHealth(), 30.0f);
    EXPECT_EQ(unit->State(), EEnemyState::Idle);  // it never attacks
    EXPECT_LT((unit->GetTransform().Position() - start).Magnitude(), 0.01f);
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 100.0f);
    dummies.OnAreaUnloaded();
    EnemyPackSpawner& fighters = AddPack(EEnemyType::Droid, {0, 0, 0}, 1);
    ASSERT_EQ(fighters.Enemies().front().Get(), unit);
    EXPECT_FALSE(unit->IsDummy());
    EXPECT_TRUE(unit->AttackController()->IsEnabled());
    StepSeconds(3.0f);
    EXPECT_LT(hero->CurrentHealth(), 100.0f);
    KillFirst(fighters);
    EXPECT_EQ(unit->State(), EEnemyState::Dead);
}

} // namespace
