/*
 * Checks how many units a pack holds as its area loads, unloads and refills, and how packs are
 * found and pools sized. Unloading stores the number of living units, and the next load adds what
 * the time since then would have refilled, up to the pack's size. One-time fights go through the
 * same calls but never refill, and once cleared they stay empty, also when only a saved record
 * says so. A load can run at once or be spread out one unit at a time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "CombatTestScene.h"
#include "combat/CombatScene.h"
#include "combat/Enemy.h"
#include "combat/OneTimeEnemySpawner.h"
#include "engine/core/Time.h"
#include "combat/save/OneTimeEnemySpawnerPDB.h"

namespace {

using namespace combattest;

class EnemyPackTest : public Battlefield {
protected:
    void SetUp() override {
        Battlefield::SetUp();
        party->midPoint = {200, 0, 0};  // asleep unless a test wakes the pack
        Register({MakeKind(EEnemyType::Slimy), MakeKind(EEnemyType::SlimyL2), MakeKind(EEnemyType::Boggie)});
        killer = &AddHero("Killer", {150, 0, 0});
    }
    /// Kills `count` units of the pack and lets their deaths complete (0.5 s).
    void Kill(EnemyPackSpawner& pack, int count, bool complete = true) {
        for (int i = 0; i < count; ++i) {
            // Dying units stay in the list until their death completes, so each pass skips them
            // and hits the first one still alive. With fewer living units than asked for, the
            // extra passes do nothing. The break ends the walk right after the hit, since a death
            // may change the list.
            for (const auto& handle : pack.Enemies()) {
                Enemy* enemy = handle.Get();
                if (enemy == nullptr || enemy->State() == EEnemyState::Dead) continue;
                enemy->Health()->ReceiveDamage(1000.0f, &killer->GetGameObject(), {}, {});
                break;
            }
        }
        if (complete) StepSeconds(0.6f);
    }
    Damageable* killer = nullptr;
};

TEST_F(EnemyPackTest, APackComesBackAsItWasPlusWhatRefilledWhileAway) {
    EnemyPackSpawner& pack = AddPack(EEnemyType::Slimy, {0, 0, 0}, 5, 30.0f);
    EXPECT_EQ(pack.EnemiesInPack(), 5);  // the first load fills the pack
    Kill(pack, 3);
    ASSERT_EQ(pack.EnemiesInPack(), 2);
    struct Case {
        float awaySeconds;
        int expected;
    };
    // The cases build on each other. 65 s hold two whole intervals of 30 s, so 2 units become 4;
    // 600 s would add 20, but the pack stops at its 5; no time away brings the same 5 back.
    for (Case c : {Case{65.0f, 4}, Case{600.0f, 5}, Case{0.0f, 5}}) {
        SCOPED_TRACE(c.awaySeconds);
        pack.OnAreaUnloaded();
        EXPECT_EQ(pack.EnemiesInPack(), 0);
        pack.lastUnloadedTime = engine::Time::TimeF() - c.awaySeconds;
        pack.OnAreaLoaded();
        EXPECT_EQ(pack.EnemiesInPack(), c.expected);
    }
}

TEST_F(EnemyPackTest, AShortPackGainsOneUnitPerRefillInterval) {
    EnemyPackSpawner& pack = AddPack(EEnemyType::Slimy, {0, 0, 0}, 3, 30.0f);
    Step();
    Kill(pack, 2);
    ASSERT_EQ(pack.EnemiesInPack(), 1);
    // The kill already took 0.6 s, so this ends at 29.1 s, short of one 30 s interval, and the
    // next step passes it at 31.1 s. The last long step shows that a full pack gains nothing.
    StepSeconds(28.5f, 0.1f);
    EXPECT_EQ(pack.EnemiesInPack(), 1);
    StepSeconds(2.0f, 0.1f);
    EXPECT_EQ(pack.EnemiesInPack(), 2);
    StepSeconds(30.0f, 0.1f);
    EXPECT_EQ(pack.EnemiesInPack(), 3);
    StepSeconds(40.0f, 0.1f);
    EXPECT_EQ(pack.EnemiesInPack(), 3);
}

TEST_F(EnemyPackTest, APartyExactlyAtTheActivationRangeLeavesThePackAsleep) {
    EnemyPackSpawner& pack = AddPack(EEnemyType::Slimy, {0, 0, 0}, 1);
    // The comparison is strict: at 20 the pack sleeps, at 19.9 it is awake. Going back to exactly
    // 20 puts it to sleep again, so an awake pack gets no wider range.
    pack.activationRange = 20.0f;
    party->midPoint = {20, 0, 0};
    Step();
    EXPECT_FALSE(pack.IsActive());
    party->midPoint = {19.9f, 0, 0};
    Step();
    EXPECT_TRUE(pack.IsActive());
    party->midPoint = {20, 0, 0};
    Step();
    EXPECT_FALSE(pack.IsActive());
}

TEST_F(EnemyPackTest, QuestionsBeforeTheAreaIsInitialisedOrWithoutARefillTimeStayInRange) {
    EnemyPackSpawner& early = AddPack(EEnemyType::Slimy, {0, 0, 0}, 3, 30.0f, false);
    // The time since this unload, divided by the refill interval, is far beyond an int, so the
    // count has to be clamped before it is converted. The pack's own size is not applied until the
    // load, which brings 3.
    early.lastUnloadedTime = std::numeric_limits<float>::lowest();
    EXPECT_EQ(early.CalculateCurrentEnemyCount(), INT_MAX);
    EXPECT_TRUE(early.IsThereAnyEnemy());
    early.OnAreaLoaded();
    EXPECT_EQ(early.EnemiesInPack(), 3);
    // A refill time of 0 cannot be a divisor; the pack counts as full.
    EnemyPackSpawner& instant = AddPack(EEnemyType::SlimyL2, {10, 0, 0}, 2, 0.0f, false);
    EXPECT_EQ(instant.CalculateCurrentEnemyCount(), 2);
}

TEST_F(EnemyPackTest, UnitsStillDyingAtAnUnloadCountAsKilled) {
    EnemyPackSpawner& pack = AddPack(EEnemyType::Slimy, {0, 0, 0}, 3);
    int killed = 0;
    pack.OnSingleEnemyKilled.Subscribe([&killed] { ++killed; });
    // Passing false leaves the unit in the middle of its death, so the unload has to finish it:
    // the event fires then, and 3 - 1 = 2 are stored.
    Kill(pack, 1, false);
    pack.OnAreaUnloaded();
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(pack.enemyCountDuringUnload, 2);
    pack.lastUnloadedTime = engine::Time::TimeF();
    pack.OnAreaLoaded();
    EXPECT_EQ(pack.EnemiesInPack(), 2);
    StepSeconds(1.0f);
    EXPECT_EQ(killed, 1);  // the cut-off death does not complete a second time
}

TEST_F(EnemyPackTest, AOneTimeFightIsClearedOnceAndNeverComesBack) {
    auto& fight = AddPack<OneTimeEnemySpawner>(EEnemyType::Boggie, {0, 0, 0}, 4);
    int everyone = 0, single = 0;
    fight.OnEveryoneKilled.Subscribe([&everyone] { ++everyone; });
    fight.OnSingleEnemyKilled.Subscribe([&single] { ++single; });
    Kill(fight, 3);
    EXPECT_EQ(fight.KilledEnemyCount(), 3);
    fight.OnAreaUnloaded();
    fight.lastUnloadedTime = engine::Time::TimeF() - 1000.0f;  // a one-time pack never refills
    fight.OnAreaLoaded();
    EXPECT_EQ(fight.EnemiesInPack(), 1);
    // Kills before and after the reload add up, so this fourth death clears the fight: one event
    // for everyone, four for single units.
    Kill(fight, 1);
    EXPECT_EQ(everyone, 1);
    EXPECT_EQ(single, 4);
    EXPECT_TRUE(fight.isEveryoneKilled);
    EXPECT_FALSE(fight.IsEnabled());
    for (int reload = 0; reload < 2; ++reload) {
        fight.OnAreaUnloaded();
        fight.OnAreaLoaded();
        EXPECT_EQ(fight.EnemiesInPack(), 0);
    }
    EXPECT_EQ(everyone, 1);
}

TEST_F(EnemyPackTest, AClearedFightStaysClearedAfterASaveWhateverArrivesFirst) {
    auto& fight = AddPack<OneTimeEnemySpawner>(EEnemyType::Boggie, {0, 0, 0}, 2);
    auto& adapter = fight.GetGameObject().AddComponent<OneTimeEnemySpawnerPDB>();
    adapter.Initialize();
    Kill(fight, 2);
    const std::string record = adapter.SaveAndGetSerializedData();
    EXPECT_EQ(record, R"({"isEverythingKilled":true})");

    // The next run: the record arrives before the area loads, or after it (the pack had spawned meanwhile).
    for (bool recordFirst : {true, false}) {
        SCOPED_TRACE(recordFirst);
        auto& again = AddPack<OneTimeEnemySpawner>(EEnemyType::Boggie, {20, 0, 0}, 2, 30.0f, false);
        auto& againAdapter = again.GetGameObject().AddComponent<OneTimeEnemySpawnerPDB>();
        againAdapter.Initialize();
        int events = 0;
        again.OnEveryoneKilled.Subscribe([&events] { ++events; });
        again.OnSingleEnemyKilled.Subscribe([&events] { ++events; });
        if (recordFirst) {
            ASSERT_TRUE(againAdapter.Load(record));
        }
        // With the record loaded first, nothing may spawn here. Otherwise 2 units appear, and the
        // late record has to take them away without raising a kill event.
        again.OnAreaLoaded();
        if (!recordFirst) {
            ASSERT_TRUE(againAdapter.Load(record));
        }
        EXPECT_EQ(again.EnemiesInPack(), 0);
        EXPECT_EQ(events, 0);
        Step();
        EXPECT_EQ(enemies->EnemiesAlive(), 0);
    }
}

TEST_F(EnemyPackTest, TheNearestPackSearchCountsSubtypesAndKeepsTheFirstOfEqualDistances) {
    enemies->GetEnemyTypeData(EEnemyType::Slimy)->subtypes = {EEnemyType::SlimyL2};
    party->midPoint = {0, 0, 0};
    EnemyPackSpawner& first = AddPack(EEnemyType::Slimy, {10, 0, 0}, 1);
    EnemyPackSpawner& second = AddPack(EEnemyType::Slimy, {-10, 0, 0}, 1);
    EnemyPackSpawner& subtype = AddPack(EEnemyType::SlimyL2, {0, 0, 12}, 1, 30.0f, false);
    // Initialising without loading is enough for the search to find the pack, though it holds no
    // units.
    subtype.LoadableInitialize();
    Step();
    // Both Slimy packs are 10 away and the subtype 12, so the tie goes to the pack added first.
    // From (0, 0, 5) the subtype is 7 away and the others about 11.2.
    EXPECT_EQ(enemies->FindNearestEnemyPack(EEnemyType::Slimy), &first);
    party->midPoint = {0, 0, 5};
    EXPECT_EQ(enemies->FindNearestEnemyPack(EEnemyType::Slimy), &subtype);
    (void)second;
}

TEST_F(EnemyPackTest, ALoadSpreadOverFramesEndsAsALoadAtOnce) {
    EnemyPackSpawner& pack = AddPack(EEnemyType::Slimy, {0, 0, 0}, 5, 30.0f, false);
    pack.BeginAreaLoad();
    EXPECT_EQ(pack.EnemiesInPack(), 1);
    EXPECT_TRUE(pack.isLoaded);
    EXPECT_TRUE(pack.IsThereAnyEnemy());
    int calls = 0;
    // The limit of 100 keeps a load that never finishes from hanging the test. The first unit came
    // with the start, so 4 calls bring the rest of the 5.
    while (pack.IsAreaLoadPending() && calls < 100) {
        pack.ContinueAreaLoad();
        ++calls;
    }
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(pack.EnemiesInPack(), 5);

    // A unit that refilled the pack meanwhile is not added to: the pack never overfills.
    pack.OnAreaUnloaded();
    pack.BeginAreaLoad();
    pack.ReplenishEnemies(5);
    while (pack.IsAreaLoadPending()) pack.ContinueAreaLoad();
    EXPECT_EQ(pack.EnemiesInPack(), 5);
}

TEST_F(EnemyPackTest, UnitsALoadHadStillToBringCountAsAliveWhenTheAreaLeaves) {
    EnemyPackSpawner& pack = AddPack(EEnemyType::Slimy, {0, 0, 0}, 5, 30.0f, false);
    pack.BeginAreaLoad();
    pack.ContinueAreaLoad();
    ASSERT_EQ(pack.EnemiesInPack(), 2);
    pack.OnAreaUnloaded();
    EXPECT_EQ(pack.enemyCountDuringUnload, 5);
    EXPECT_FALSE(pack.IsAreaLoadPending());
    EXPECT_EQ(pack.EnemiesInPack(), 0);
    pack.OnAreaLoaded();
    EXPECT_EQ(pack.EnemiesInPack(), 5);
    // Every unit went back to the pool and came out again: none is held twice.
    EXPECT_EQ(enemies->GetEnemyTypeData(EEnemyType::Slimy)->pool.SpawnedObjects().size(), 5u);
}

TEST_F(EnemyPackTest, AOneTimeFightComesBackWholeAtOnce) {
    auto& fight = AddPack<OneTimeEnemySpawner>(EEnemyType::Boggie, {0, 0, 0}, 4, 30.0f, false);
    fight.BeginAreaLoad();
    // A one-time fight is loaded whole in the first call, so units still to come cannot be
    // mistaken for killed ones.
    EXPECT_EQ(fight.EnemiesInPack(), 4);
    EXPECT_FALSE(fight.IsAreaLoadPending());
    EXPECT_EQ(fight.KilledEnemyCount(), 0);
}

TEST_F(EnemyPackTest, PoolsAreBuiltForTheMostUnitsOfAKindOneBlockHolds) {
    using Placement = CombatScene::PackPlacement;
    // (0, 0) and (3, 0) are never in one block; (1, 1) shares one with each.
    const std::vector<Placement> packs{{{0, 0}, EEnemyType::Slimy, 5},  {{1, 1}, EEnemyType::Slimy, 4},
                                       {{3, 0}, EEnemyType::Slimy, 6},  {{0, 0}, EEnemyType::Boggie, 2},
                                       {{2, 2}, EEnemyType::Boggie, 3}, {{9, 9}, EEnemyType::SlimyL2, -1}};
    // A block spans three cells each way. For Slimy the most is 4 + 6 = 10 from (1, 1) and (3, 0),
    // more than 5 + 4 = 9 and never all 15. Boggie gives 2 + 3 = 5, and the count of -1 is taken
    // as 0.
    const auto most = CombatScene::MostUnitsInABlock(packs);
    EXPECT_EQ(most.at(EEnemyType::Slimy), 10);
    EXPECT_EQ(most.at(EEnemyType::Boggie), 5);
    EXPECT_EQ(most.at(EEnemyType::SlimyL2), 0);

    // A growing pool is built that large now and still grows; a fixed one keeps its size.
    Pool<Enemy>& growing = enemies->GetEnemyTypeData(EEnemyType::Slimy)->pool;
    growing.dynamicSize = true;
    enemies->ReservePoolUnits(EEnemyType::Slimy, 10);
    EXPECT_EQ(growing.SpawnedObjects().size(), 10u);
    std::vector<EnemyPackSpawner*> full;
    for (int i = 0; i < 3; ++i) full.push_back(&AddPack(EEnemyType::Slimy, {10.0f * i, 0, 10}, 4));
    // Three packs of 4 need 12 units, two more than were reserved, so the pool grew by itself.
    EXPECT_EQ(growing.SpawnedObjects().size(), 12u);
    for (EnemyPackSpawner* pack : full) EXPECT_EQ(pack->EnemiesInPack(), 4);

    Pool<Enemy>& fixed = enemies->GetEnemyTypeData(EEnemyType::Boggie)->pool;
    fixed.dynamicSize = false;
    enemies->ReservePoolUnits(EEnemyType::Boggie, 10);
    EXPECT_EQ(fixed.maximumInstances, 4);
    EXPECT_EQ(fixed.SpawnedObjects().size(), 4u);
}

} // namespace
