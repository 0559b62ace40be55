/*
 * Pins down the order and timing of component notifications. Components append tagged strings such
 * as "a.update" to one shared list; the tests step the Runtime or change objects, then compare the
 * list with the expected sequence. Many tests clear the list after setup so that creation entries
 * do not mix with the calls under test. Two rules recur: components run in the order they were
 * added, across objects, and destruction waits for the end of a frame but happens at once outside
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    std::string id;
    explicit Recorder(std::string name = "r") : id(std::move(name)) {}

protected:
    void OnCreate() override { g_calls.push_back(id + ".create"); }
    void OnEnable() override { g_calls.push_back(id + ".enable"); }
    void OnStart() override { g_calls.push_back(id + ".start"); }
    void Update() override { g_calls.push_back(id + ".update"); }
    void LateUpdate() override { g_calls.push_back(id + ".late"); }
    void OnDisable() override { g_calls.push_back(id + ".disable"); }
    void OnDestroy() override { g_calls.push_back(id + ".destroy"); }
    void OnApplicationFocus(bool f) override { g_calls.push_back(id + (f ? ".focus" : ".unfocus")); }
    void OnApplicationQuit() override { g_calls.push_back(id + ".quit"); }
};

// The runtime member is built before SetUp and torn down after the test body, so the teardown of
// one test can leave destroy entries behind; clearing in SetUp keeps them out of the next.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Runtime runtime;
};

} // namespace

TEST_F(LifecycleTest, ActiveObjectIsCreatedAndEnabledAtAddThenStartsBeforeFirstUpdate) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Recorder>("a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable"}));
    g_calls.clear();
    runtime.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedAtFirstActivationOnly) {
    auto& go = GameObject::Create("a", false);
    go.AddComponent<Recorder>("a");
    runtime.Step();
    EXPECT_TRUE(g_calls.empty());
    go.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable"}));
    g_calls.clear();
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.disable", "a.enable"}));
}

TEST_F(LifecycleTest, SetActiveNotifiesParentsBeforeChildrenSynchronously) {
    auto& parent = GameObject::Create("p", false);
    parent.AddComponent<Recorder>("p");
    auto& child = GameObject::Create("c", &parent.GetTransform());
    child.AddComponent<Recorder>("c");
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.create", "p.enable", "c.create", "c.enable"}));
    g_calls.clear();
    parent.SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.disable", "c.disable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrUpdated) {
    auto& go = GameObject::Create("a", false);
    auto& r = go.AddComponent<Recorder>("a");
    // The object starts inactive so that the component can be disabled before its first
    // notification; on an active object AddComponent would already have called OnEnable.
    r.SetEnabled(false);
    go.SetActive(true);
    runtime.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create"}));
    g_calls.clear();
    r.SetEnabled(true);
    runtime.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndClearsHandles) {
    class Killer : public Component {
    public:
        GameObject* victim = nullptr;
        bool seenAliveAfterDestroy = false;
    protected:
        void Update() override {
            if (victim == nullptr) return;
            // The handle is taken before Destroy and read straight after it, which shows that the
            // object still resolves for the rest of the frame.
            Handle<GameObject> h(victim);
            GameObject::Destroy(victim);
            seenAliveAfterDestroy = h.Get() != nullptr;
            victim = nullptr;
        }
    };
    auto& victim = GameObject::Create("v");
    victim.AddComponent<Recorder>("v");
    Handle<GameObject> handle(victim);
    Handle<Recorder> componentHandle(victim.GetComponent<Recorder>());
    auto& killer = GameObject::Create("k").AddComponent<Killer>();
    killer.victim = &victim;
    g_calls.clear();
    runtime.Step();
    EXPECT_TRUE(killer.seenAliveAfterDestroy);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(componentHandle);
    // The victim was made before the killer, so its Update precedes the Destroy call, and its
    // LateUpdate still runs; disable and destroy follow at the end of the frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"v.start", "v.update", "v.late", "v.disable", "v.destroy"}));

    // New objects take the freed slots: the old handles stay none, the new ones see their own objects.
    auto& heir = GameObject::Create("heir");
    auto& heirRecorder = heir.AddComponent<Recorder>("heir");
    Handle<GameObject> heirHandle(heir);
    Handle<Recorder> heirRecorderHandle(heirRecorder);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(heirHandle.Get(), &heir);
    EXPECT_EQ(heirRecorderHandle.Get(), &heirRecorder);
    EXPECT_EQ(Object::Resolve(heir.Slot(), heir.Generation()), &heir);
    // A slot is reused with a new generation, so a number from before the reuse resolves to null
    // even though the slot is occupied.
    EXPECT_EQ(Object::Resolve(heir.Slot(), heir.Generation() - 1), nullptr);
    EXPECT_EQ(Object::Resolve(UINT32_MAX, 0), nullptr);
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAcrossObjects) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    // Components are added b1, a1, b2 while the objects were made a, b, so the expected order
    // tells component creation order apart from object order or grouping by object.
    b.AddComponent<Recorder>("b1");
    a.AddComponent<Recorder>("a1");
    b.AddComponent<Recorder>("b2");
    runtime.Step();
    g_calls.clear();
    runtime.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b1.update", "a1.update", "b2.update", "b1.late", "a1.late", "b2.late"}));
}

TEST_F(LifecycleTest, QuitReportsFocusLostFirst) {
    GameObject::Create("a").AddComponent<Recorder>("a");
    g_calls.clear();
    runtime.Quit();
    runtime.Quit();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.unfocus", "a.quit"}));
}

TEST_F(LifecycleTest, DestroyingItselfFromOnCreateOutsideAFrameIsSafe) {
    class SelfDestroyer : public Component {
    protected:
        void OnCreate() override { GameObject::Destroy(&GetGameObject()); }
        void OnEnable() override { g_calls.push_back("enable"); }
    };
    auto& go = GameObject::Create("doomed");
    Handle<GameObject> h(go);
    go.AddComponent<SelfDestroyer>();  // the object is gone once this returns
    // OnEnable still runs after Destroy was called in OnCreate: the destruction waits for the add
    // to finish its notifications, then happens before AddComponent returns. The returned
    // reference is therefore left unused and a handle does the checking.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"enable"}));
    EXPECT_FALSE(h);
    EXPECT_EQ(runtime.ObjectCount(), 0u);
}

namespace {

std::vector<std::string> UpdatesAndLates() {
    std::vector<std::string> out;
    for (const std::string& c : g_calls)
        if (c.ends_with(".update") || c.ends_with(".late")) out.push_back(c);
    return out;
}

// Takes objects out of play and puts some back from inside its own Update, as an area unload does.
class PackSwapper : public Component {
public:
    std::vector<GameObject*> off;
    std::vector<GameObject*> on;
    bool armed = false;

protected:
    void Update() override {
        if (!armed) return;
        // Disarms first, so one arming gives one swap although Update runs again in later frames.
        armed = false;
        // Off comes before on because an object in both lists has to leave and return within the
        // same Update.
        for (GameObject* go : off) go->SetActive(false);
        for (GameObject* go : on) go->SetActive(true);
    }
};

} // namespace

TEST_F(LifecycleTest, ComponentsLeavingOrComingBackDuringAWalkWaitAndKeepCreationOrder) {
    auto& swapper = GameObject::Create("swapper").AddComponent<PackSwapper>();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 6; ++i) {
        auto& go = GameObject::Create("o" + std::to_string(i));
        go.AddComponent<Recorder>("c" + std::to_string(i));
        objects.push_back(&go);
    }
    runtime.Step();
    // c1 already ran when c3 and c4 leave; c3 comes straight back, so neither runs again this frame.
    swapper.off = {objects[1], objects[3], objects[4]};
    swapper.on = {objects[3]};
    swapper.armed = true;
    g_calls.clear();
    runtime.Step();
    // The swapper was added first, so it switches objects before any recorder has updated. c1 and
    // c4 miss both walks. c3 is back at once but sits out the update walk already under way, then
    // joins the late walk in its old place between c2 and c5.
    EXPECT_EQ(UpdatesAndLates(), (std::vector<std::string>{"c0.update", "c2.update", "c5.update", "c0.late",
                                                          "c2.late", "c3.late", "c5.late"}));
    // Everything back, in the reverse order: the lists are in creation order again.
    swapper.off.clear();
    swapper.on = {objects[4], objects[1]};
    swapper.armed = true;
    runtime.Step();
    g_calls.clear();
    runtime.Step();
    std::vector<std::string> expected;
    for (const char* phase : {".update", ".late"})
        for (int i = 0; i < 6; ++i) expected.push_back("c" + std::to_string(i) + phase);
    EXPECT_EQ(UpdatesAndLates(), expected);
}

TEST_F(LifecycleTest, ManyObjectsLeavingAndReturningOutsideAFrameKeepCreationOrder) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 40; ++i) {
        auto& go = GameObject::Create("o" + std::to_string(i));
        go.AddComponent<Recorder>(std::to_string(i) + "a");
        go.AddComponent<Recorder>(std::to_string(i) + "b");
        objects.push_back(&go);
    }
    runtime.Step();
    // Every third object out, then back newest first, with a newly made one joining in between.
    for (size_t i = 0; i < objects.size(); i += 3) objects[i]->SetActive(false);
    GameObject::Create("late").AddComponent<Recorder>("new");
    // The condition compares before decrementing, so the unsigned index stops after 0 instead of
    // wrapping. It brings back 39, 36 and so on down to 0, which are 14 objects with two
    // components each.
    for (size_t i = objects.size(); i-- > 0;)
        if (i % 3 == 0) objects[i]->SetActive(true);
    runtime.Step();
    g_calls.clear();
    runtime.Step();
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        expected.push_back(std::to_string(i) + "a.update");
        expected.push_back(std::to_string(i) + "b.update");
    }
    // Joined while others were out, yet it belongs last: returning components go back to their
    // creation place, not to the end.
    expected.push_back("new.update");
    std::vector<std::string> updates;
    for (const std::string& c : UpdatesAndLates())
        if (c.ends_with(".update")) updates.push_back(c);
    EXPECT_EQ(updates, expected);
}

namespace {
class FixedCounter : public Component {
public:
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
};
} // namespace

TEST_F(LifecycleTest, TheLongestFrameRunsEveryFixedStepItCarries) {
    auto& counter = GameObject::Create("Physics").AddComponent<FixedCounter>();
    runtime.Step(0.0f);  // its first frame
    // A long frame is cut to a third of a second: 16 whole steps of 0.02 s, the rest carried on.
    runtime.Step(1.0f);
    EXPECT_EQ(counter.steps, 16);
    // The check below counts across both frames: two thirds of a second hold 33 whole steps of
    // 0.02 s, while dropping the remainder after the first frame would give 16 + 16 = 32.
    runtime.Step(1.0f);
    EXPECT_EQ(counter.steps, 33) << "the carried 0.0133 s plus another third make 17 steps";
}

namespace {

// Takes a companion object down with it, as a health bar's picture goes with its unit.
class DestroysCompanion : public Component {
public:
    Handle<GameObject> companion;

protected:
    void OnDestroy() override {
        g_calls.push_back(GetGameObject().Name() + ".destroy");
        GameObject::Destroy(companion.Get());
    }
};

} // namespace

TEST(LifecycleTeardown, AnObjectDestroyedFromOnDestroyOutsideAFrameOrAtTeardownGoesAfterTheOneBeingDestroyed) {
    g_calls.clear();
    {
        // Declared in an inner block so that its teardown finishes before the last check.
        Runtime runtime;
        GameObject& companion = GameObject::Create("companion");
        companion.AddComponent<Recorder>("companion");
        GameObject& unit = GameObject::Create("unit");
        unit.AddComponent<DestroysCompanion>().companion.Reset(&companion);
        Handle<GameObject> gone(&companion);
        GameObject::Destroy(&unit);  // outside a frame: at once
        // The companion's entry comes last, so the unit's OnDestroy logged first, and the nested
        // destruction was complete before the outer Destroy returned.
        EXPECT_EQ(g_calls.back(), "companion.destroy");
        EXPECT_EQ(gone.Get(), nullptr);

        GameObject& second = GameObject::Create("second");
        GameObject& unit2 = GameObject::Create("unit2");
        unit2.AddComponent<DestroysCompanion>().companion.Reset(&second);
        g_calls.clear();
    }  // the runtime's teardown destroys unit2, whose handler destroys a root not yet reached
    // second has no recorder, so a single entry is expected; another one would mean that unit2 was
    // destroyed twice.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"unit2.destroy"}));
}
