/*
 * Exercises scene loading, prefabs, component queries and engine systems against a live Runtime.
 * Scene and prefab builders make objects whose notifications are held back until the whole set
 * exists; Marker components record this in a flag and count creations and destructions in static
 * counters. The counters are shared between tests, so a test that reads them needs them reset
 * first. A load outside a frame takes effect at once, while one asked for asynchronously in a
 * frame finishes in a later one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

class Marker : public Component {
public:
    static inline int created = 0;
    static inline int destroyed = 0;
    bool sawSibling = false;

protected:
    void OnCreate() override {
        ++created;
        // Every object of a scene exists before the first OnCreate runs.
        sawSibling = FindObjectsOfType<Marker>(true).size() >= 2;
    }
    void OnDestroy() override { ++destroyed; }
};

struct SceneTest : ::testing::Test {
    Runtime runtime;
    void SetUp() override {
        Marker::created = Marker::destroyed = 0;
        runtime.Scenes().SetBuildList({
            {"Boot", [] { GameObject::Create("boot").AddComponent<Marker>(); }},
            {"Game",
             [] {
                 // With b made after a, the OnCreate of a can find two markers just if
                 // notifications wait for the builder to return.
                 GameObject::Create("a").AddComponent<Marker>();
                 GameObject::Create("b").AddComponent<Marker>();
             }},
        });
    }
};

} // namespace

TEST_F(SceneTest, ReloadKeepsObjectsKeptAcrossLoads) {
    runtime.Scenes().LoadScene(1);
    auto& kept = GameObject::Create("kept");
    kept.AddComponent<Marker>();
    GameObject::DontDestroyOnLoad(kept);
    Handle<GameObject> keptHandle(kept);
    // Markers a and b from the scene plus the kept one.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 3u);
    runtime.Scenes().ReloadActiveScene();
    EXPECT_TRUE(keptHandle);
    // The two old scene markers went and two new ones came; with the kept one that is three again.
    EXPECT_EQ(Marker::destroyed, 2);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 3u);
    EXPECT_EQ(runtime.Scenes().ActiveSceneIndex(), 1);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Game");
}

TEST_F(SceneTest, BuilderObjectsAllExistBeforeTheirFirstNotification) {
    runtime.Scenes().LoadScene(1);
    for (Marker* m : FindObjectsOfType<Marker>()) EXPECT_TRUE(m->sawSibling);
}

TEST_F(SceneTest, LoadInsideAFrameWaitsForTheFrameToEndAndAsyncForALaterFrame) {
    class Loader : public Component {
    public:
        std::shared_ptr<AsyncOperation> op;
    protected:
        void Update() override {
            if (!op) op = SceneManager::Get().LoadSceneAsync(1);
        }
    };
    runtime.Scenes().LoadScene(0);
    auto& loader = GameObject::Create("loader").AddComponent<Loader>();
    // The loader has to survive the scene change it asks for, because the test reads its operation
    // afterwards.
    GameObject::DontDestroyOnLoad(loader.GetGameObject());
    runtime.Step();
    ASSERT_TRUE(loader.op);
    EXPECT_FALSE(loader.op->IsDone());
    EXPECT_EQ(runtime.Scenes().ActiveSceneIndex(), 0);
    runtime.Step();
    EXPECT_TRUE(loader.op->IsDone());
    EXPECT_EQ(runtime.Scenes().ActiveSceneIndex(), 1);
}

TEST_F(SceneTest, UnknownBuildIndexIsRefused) {
    EXPECT_FALSE(runtime.Scenes().LoadScene(7));
    // -1 means that no scene has been loaded; the refused call leaves it so.
    EXPECT_EQ(runtime.Scenes().ActiveSceneIndex(), -1);
}

TEST(Prefab, InstantiateBuildsTheWholeTreeBeforeNotifying) {
    Runtime runtime;
    Marker::created = 0;
    Prefab prefab("Pack", [](GameObject& root) {
        root.AddComponent<Marker>();
        GameObject::Create("child", &root.GetTransform()).AddComponent<Marker>();
    });
    GameObject& a = prefab.Instantiate(nullptr, {1, 2, 3});
    EXPECT_EQ(a.Name(), "Pack");
    EXPECT_EQ(a.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(Marker::created, 2);
    // Active objects normally get OnCreate inside AddComponent, when the root marker would find
    // just itself; building the tree first lets both markers see two.
    for (Marker* m : a.GetComponentsInChildren<Marker>()) EXPECT_TRUE(m->sawSibling);
}

TEST(Queries, ChildrenAreSearchedDepthFirstParentsFirstAndInactiveOnRequest) {
    Runtime runtime;
    auto& root = GameObject::Create("root");
    root.AddComponent<Marker>();
    auto& a = GameObject::Create("a", &root.GetTransform());
    auto& a1 = GameObject::Create("a1", &a.GetTransform());
    auto& b = GameObject::Create("b", &root.GetTransform(), false);
    // Added in the order a1, b, a, so results in the order root, a, a1, b come from the hierarchy
    // and not from creation.
    Marker& ma1 = a1.AddComponent<Marker>();
    Marker& mb = b.AddComponent<Marker>();
    Marker& ma = a.AddComponent<Marker>();
    auto active = root.GetComponentsInChildren<Marker>();
    ASSERT_EQ(active.size(), 3u);
    EXPECT_EQ(active[1], &ma);
    EXPECT_EQ(active[2], &ma1);
    auto all = root.GetComponentsInChildren<Marker>(true);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3], &mb);
    // The search starts at the object itself, so the marker on a1 comes before the one on a.
    EXPECT_EQ(a1.GetComponentInParent<Marker>(), &ma1);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 3u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 4u);
}

namespace {
struct LateSystem : EngineSystem {
    int updates = 0;
    void Update() override { ++updates; }
};
struct SpawningSystem : EngineSystem {
    int updates = 0;
    void Update() override {
        ++updates;
        // GetSystem makes the system on its first call and returns the same one after that, so
        // this extends the set of systems once, during the walk over it.
        Runtime::Current().GetSystem<LateSystem>();
    }
};
} // namespace

TEST(Systems, ASystemCreatedDuringAWalkJoinsAfterItAndNoneRunsTwice) {
    Runtime runtime;
    auto& spawner = runtime.GetSystem<SpawningSystem>();
    runtime.Step();
    EXPECT_EQ(spawner.updates, 1);
    auto* late = runtime.FindSystem<LateSystem>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->updates, 0);
    runtime.Step();
    EXPECT_EQ(spawner.updates, 2);
    EXPECT_EQ(late->updates, 1);
}

TEST(Systems, EachRuntimeFindsItsOwnSystemOfEachTypeAndNoneItNeverMade) {
    Runtime outer;
    EXPECT_EQ(outer.FindSystem<LateSystem>(), nullptr);
    LateSystem& outerLate = outer.GetSystem<LateSystem>();
    EXPECT_EQ(&outer.GetSystem<LateSystem>(), &outerLate);
    EXPECT_EQ(outer.FindSystem<SpawningSystem>(), nullptr);
    {
        // A runtime made while another lives starts with no systems and gets its own.
        Runtime inner;
        EXPECT_EQ(inner.FindSystem<LateSystem>(), nullptr);
        LateSystem& innerLate = inner.GetSystem<LateSystem>();
        EXPECT_NE(&innerLate, &outerLate);
        EXPECT_EQ(inner.FindSystem<LateSystem>(), &innerLate);
    }
    // Tearing down the inner runtime leaves the outer one's system in place at the same address.
    EXPECT_EQ(outer.FindSystem<LateSystem>(), &outerLate);
}
