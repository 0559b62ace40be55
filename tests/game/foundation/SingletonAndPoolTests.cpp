/*
 * Exercises two object pools and the lookup of scene-wide managers. A pool creates items from a
 * prefab as they are asked for, activates an item when handing it out and deactivates it on
 * release; the simplified pool just goes round its items. A manager lookup searches the scene once
 * and remembers the result per runtime, including a miss, until a manager is made or destroyed.
 * The tests tell a new search from a remembered one by counting log lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "foundation/IPoolObject.h"
#include "foundation/Pool.h"
#include "foundation/PoolSimplified.h"
#include "foundation/Singleton.h"
#include "support/LogLines.h"

namespace {

// Stores what the pool sets on it and counts the spawn and release calls, so a test can see that
// each hand-out and return was announced once.
class PooledThing : public engine::Component, public IPoolObject {
public:
    int indexInPool = -1;
    bool available = false;
    int spawns = 0;
    int releases = 0;

    int IndexInPool() const override { return indexInPool; }
    void SetIndexInPool(int index) override { indexInPool = index; }
    bool IsAvailableInPool() const override { return available; }
    void SetIsAvailableInPool(bool value) override { available = value; }
    void OnPoolSpawn() override { ++spawns; }
    void OnPoolRelease() override { ++releases; }
};

// Each call gives a separate pool whose prefab carries the component it looks for. Nothing is
// created here; the items come with Initialize or the first hand-out.
Pool<PooledThing> MakePool(int maximum, bool dynamic) {
    Pool<PooledThing> pool;
    pool.prefab = engine::Prefab("Thing", [](engine::GameObject& root) { root.AddComponent<PooledThing>(); });
    pool.maximumInstances = maximum;
    pool.dynamicSize = dynamic;
    return pool;
}

class PoolTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
};

// The fourth request finds all three items busy. A fixed pool returns null and keeps its maximum
// of 3; a dynamic pool makes a new item and raises the maximum to 4.
TEST_F(PoolTest, FullPoolReturnsNoneUnlessDynamicAndReleasedItemComesBackFirst) {
    struct Case {
        bool dynamic;
        bool fourthGiven;
        int maximumAfter;
    };
    for (Case c : {Case{false, false, 3}, Case{true, true, 4}}) {
        SCOPED_TRACE(c.dynamic ? "dynamic" : "fixed");
        Pool<PooledThing> pool = MakePool(3, c.dynamic);
        std::set<PooledThing*> given;
        for (int i = 0; i < 3; ++i) {
            PooledThing* item = pool.GetNextObject();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->IndexInPool(), i);
            EXPECT_TRUE(item->GetGameObject().ActiveSelf());
            EXPECT_EQ(item->spawns, 1);
            given.insert(item);
        }
        EXPECT_EQ(given.size(), 3u);
        PooledThing* fourth = pool.GetNextObject();
        EXPECT_EQ(fourth != nullptr, c.fourthGiven);
        EXPECT_EQ(pool.maximumInstances, c.maximumAfter);
        if (fourth != nullptr) {
            EXPECT_EQ(given.count(fourth), 0u);
        }

        // The other items are still in use, so the released one is the only item the next request
        // can get without growing the pool.
        PooledThing* second = pool.SpawnedObjects()[1].Get();
        pool.ReleaseItem(second);
        EXPECT_FALSE(second->GetGameObject().ActiveSelf());
        EXPECT_EQ(second->releases, 1);
        EXPECT_EQ(pool.GetNextObject(), second);
    }
}

TEST_F(PoolTest, GrowsOneItemAtATimeAndPlacesWhatItHandsOut) {
    Pool<PooledThing> pool = MakePool(3, false);
    // The maximum is a limit, not a starting size: one inactive item is made although three are
    // allowed. The first hand-out uses it, so the count stays 1, and the second brings it to 2.
    pool.Initialize();
    ASSERT_EQ(pool.SpawnedObjects().size(), 1u);
    EXPECT_FALSE(pool.SpawnedObjects()[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.root->GetGameObject().Name(), "PooledThingPool");

    PooledThing* first = pool.GetNextObject(engine::Vector3(1, 2, 3), engine::Quaternion::Identity());
    EXPECT_EQ(pool.SpawnedObjects().size(), 1u);
    EXPECT_EQ(first->GetTransform().Position(), engine::Vector3(1, 2, 3));
    PooledThing* second = pool.GetNextObject();
    EXPECT_NE(second, first);
    EXPECT_EQ(pool.SpawnedObjects().size(), 2u);

    // The indices here are 0 and 1, so the condition matches no item and nothing may be released.
    pool.ReleaseItem([](PooledThing& thing) { return thing.IndexInPool() == 7; });
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_TRUE(second->GetGameObject().ActiveSelf());
    pool.ReleaseAll();
    EXPECT_EQ(first->releases, 1);
    EXPECT_EQ(second->releases, 1);
}

TEST_F(PoolTest, DespawnsOnlyAFreePoolLeftUnusedForTheDuration) {
    struct Case {
        float idleSeconds;
        bool releaseAll;
        bool despawned;
    };
    // A pool whose last hand-out was at least `duration` ago is destroyed, never one just used or one busy.
    for (Case c : {Case{2.0f, true, false}, Case{10.0f, true, true}, Case{10.0f, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.idleSeconds << " s, all free: " << c.releaseAll);
        Pool<PooledThing> pool = MakePool(3, false);
        PooledThing* item = pool.GetNextObject();
        pool.GetNextObject();
        if (c.releaseAll) {
            pool.ReleaseAll();
        } else {
            // Two items were handed out and one is returned, so one stays busy.
            pool.ReleaseItem(item);
        }
        runtime.StepSeconds(c.idleSeconds, 0.1f);
        testsupport::LogLines log;
        pool.DespawnEverythingIfNotUsedInAWhile(5.0f);
        EXPECT_EQ(pool.initialized, !c.despawned);
        EXPECT_EQ(pool.SpawnedObjects().empty(), c.despawned);
        EXPECT_EQ(log.Contains("Despawning pool"), c.despawned);
        if (c.despawned) {
            runtime.Step();
            EXPECT_NE(pool.GetNextObject(), nullptr);  // a later hand-out builds the pool again
        }
    }
}

TEST_F(PoolTest, PoolWithoutTemplateOrWithTheWrongTemplateHandsOutNothing) {
    testsupport::LogLines log;
    Pool<PooledThing> none;
    none.maximumInstances = 3;
    EXPECT_EQ(none.GetNextObject(), nullptr);
    EXPECT_TRUE(log.Contains("Can't initialize the pool, prefab is not set!"));

    Pool<PooledThing> wrong;
    wrong.prefab = engine::Prefab("Empty", [](engine::GameObject&) {});
    wrong.maximumInstances = 3;
    // Growing is allowed, yet the maximum must stay 3: an item that could not be made because the
    // prefab lacks the component does not enlarge the pool.
    wrong.dynamicSize = true;
    EXPECT_EQ(wrong.GetNextObject(), nullptr);
    EXPECT_EQ(wrong.maximumInstances, 3);
}

// With two items the third request returns the first again, although it was never released. A
// caller may therefore lose an item it still uses when it asks for more than the pool holds.
TEST_F(PoolTest, SimplifiedPoolHandsOutInTurnBusyOrNot) {
    PoolSimplified<PooledThing> pool;
    pool.prefab = engine::Prefab("Thing", [](engine::GameObject& root) { root.AddComponent<PooledThing>(); });
    pool.Initialize(2);
    PooledThing* a = pool.GetNextObject();
    PooledThing* b = pool.GetNextObject();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.GetNextObject(), a);
    pool.ReleaseAll();
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
}

// Each manager type has its own Instance and its own record, so finding or missing one says
// nothing about the other.
class TestManager : public Singleton<TestManager> {};
class KeptManager : public Singleton<KeptManager> {};

class SingletonTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
};

TEST_F(SingletonTest, FindsTheSceneInstanceOnceAndNeverCreatesOne) {
    EXPECT_EQ(TestManager::Instance(), nullptr);
    auto& object = engine::GameObject::Create("Managers", false);
    TestManager& manager = object.AddComponent<TestManager>();
    testsupport::LogLines log;
    EXPECT_EQ(TestManager::Instance(), &manager);  // inactive objects count
    EXPECT_EQ(TestManager::Instance(), &manager);
    EXPECT_EQ(log.Count("[Singleton] Using instance already created: Managers"), 1);

    // The record must not outlive the object: after the frame that removes it, the lookup gives
    // null and not the old pointer.
    engine::GameObject::Destroy(&object);
    runtime.Step();
    EXPECT_EQ(TestManager::Instance(), nullptr);
}

TEST(SingletonRegistryTest, EachRuntimeKeepsItsOwnRecordOfItsManagers) {
    // A scene without the manager is not searched again until one is made, in that runtime only: a manager
    // made in a runtime that ended (or one that is already recorded) says nothing about the next one.
    auto first = std::make_unique<engine::Runtime>();
    TestManager& manager = engine::GameObject::Create("First").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &manager);
    // The runtime ends while its manager is still recorded, which is the case the rest of this
    // test depends on.
    first.reset();

    engine::Runtime second;
    // Objects of the new runtime take the slots the first one used: a record kept from it would name them.
    engine::GameObject::Create("Other").AddComponent<KeptManager>();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(TestManager::Instance(), nullptr);  // the miss is kept
    TestManager& next = engine::GameObject::Create("Second").AddComponent<TestManager>();
    testsupport::LogLines log;
    EXPECT_EQ(TestManager::Instance(), &next);
    EXPECT_EQ(log.Count("[Singleton] Using instance already created: Second"), 1);

    // The registry each thread remembers follows the current runtime: one made inside this one has its own
    // record, and this one's is found again (without a new search) once the inner one ends.
    {
        engine::Runtime inner;
        EXPECT_EQ(TestManager::Instance(), nullptr);
        // Its object is named "Inner", so the search that finds it logs another name and the count
        // for "Second" below stays 1.
        TestManager& innerManager = engine::GameObject::Create("Inner").AddComponent<TestManager>();
        EXPECT_EQ(TestManager::Instance(), &innerManager);
    }
    EXPECT_EQ(TestManager::Instance(), &next);
    EXPECT_EQ(log.Count("[Singleton] Using instance already created: Second"), 1);
}

// Two instances are an error but not a failure: the lookup logs it and still returns the one made
// first.
TEST_F(SingletonTest, TwoInstancesInOneSceneLogTheErrorAndGiveTheFirst) {
    TestManager& first = engine::GameObject::Create("A").AddComponent<TestManager>();
    engine::GameObject::Create("B").AddComponent<TestManager>();
    testsupport::LogLines log;
    EXPECT_EQ(TestManager::Instance(), &first);
    EXPECT_TRUE(log.Contains("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                             "Reopening the scene might fix it."));
}

TEST_F(SingletonTest, KeptManagerSurvivesASceneLoadAndTheNewCopyRemovesItself) {
    // Scene builders configure every object before the first OnCreate runs.
    runtime.Scenes().SetBuildList({{"Scene", [] {
                                        auto& object = engine::GameObject::Create("Kept");
                                        object.AddComponent<KeptManager>().dontDestroyOnLoad = true;
                                    }}});
    runtime.Scenes().LoadScene(0);
    KeptManager* original = KeptManager::Instance();
    ASSERT_NE(original, nullptr);
    // The second load runs the builder again and makes another "Kept" object beside the surviving
    // one. The frame after it lets the removal of the copy finish before the count.
    runtime.Scenes().LoadScene(0);
    runtime.Step();
    // Inactive objects are counted too, so a copy that was only switched off would fail here.
    EXPECT_EQ(engine::FindObjectsOfType<KeptManager>(true).size(), 1u);
    EXPECT_EQ(KeptManager::Instance(), original);
}

} // namespace
