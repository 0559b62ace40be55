/*
 * Steps a real Runtime in fixed 0.02 s frames and checks which contact events come out, in what
 * order, and where bodies end up. ContactRecorder components append what they receive to the
 * shared g_log, which Steps hands back and empties, so a whole delivery order fits in one
 * expectation. A test that reads g_log directly must clear it before the next Steps. The later
 * tests look mainly at resting heights, since these show which collider pose and size the
 * simulation used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// One log shared by the recorders, so the order between objects is kept as well. It outlives the
// fixture, which is why SetUp empties it.
std::vector<std::string> g_log;
std::vector<Collision> g_collisions;

// Records the contacts its object receives as "<object>:<enter|exit>:<other object>".
class ContactRecorder : public Component {
public:
    bool destroyOtherOnEnter = false;
    bool disableOwnColliderOnEnter = false;

protected:
    // The line is logged before the destroy or disable runs, so the enter stands ahead of the
    // exits that action causes, even if they were delivered from inside the call.
    void OnTriggerEnter(Collider& other) override {
        g_log.push_back(Name() + ":enter:" + other.Name());
        if (destroyOtherOnEnter) GameObject::Destroy(&other.GetGameObject());
        if (disableOwnColliderOnEnter) GetComponent<Collider>()->SetEnabled(false);
    }
    void OnTriggerExit(Collider& other) override { g_log.push_back(Name() + ":exit:" + other.Name()); }
    void OnCollisionEnter(const Collision& c) override {
        g_log.push_back(Name() + ":hit:" + c.gameObject->Name());
        g_collisions.push_back(c);
    }
};

class PhysicsEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        g_collisions.clear();
    }

    // A trigger box reaching 1 unit from pos along each axis, so it overlaps a Walker of radius
    // 0.5 while their centres are less than 1.5 apart on an axis. Neither has a Rigidbody: the
    // trigger tests need events between two bodiless colliders.
    GameObject& Zone(const char* name, Vector3 pos, int layer = 0) {
        auto& go = GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(pos);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize({2, 2, 2});
        box.SetTrigger(true);
        go.AddComponent<ContactRecorder>();
        return go;
    }

    GameObject& Walker(const char* name, Vector3 pos, int layer = 0) {
        auto& go = GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(pos);
        go.AddComponent<SphereCollider>().SetRadius(0.5f);
        go.AddComponent<ContactRecorder>();
        return go;
    }

    // Returns what was logged since the last clear, so events caused by calls made between steps
    // are included too.
    std::vector<std::string> Steps(int frames) {
        runtime.StepFrames(frames, 0.02f);
        auto out = g_log;
        g_log.clear();
        return out;
    }

    Runtime runtime;
};

using Log = std::vector<std::string>;

TEST_F(PhysicsEventTest, TriggerEnterAndExitReachBothObjectsExactlyOnceEach) {
    Zone("zone", {0, 0, 0});
    auto& walker = Walker("hero", {5, 0, 0});
    Transform& t = walker.GetTransform();
    EXPECT_TRUE(Steps(2).empty());
    Log all;
    // Walk through the zone in small steps, as an agent would.
    for (float x = 5.0f; x >= -5.0f; x -= 0.25f) {
        // 0.25 is exact in binary, so x takes 41 values from 5 to exactly -5. The shapes overlap
        // for about 3 units, some 12 frames, and the single enter per side shows that a lasting
        // overlap is not reported again.
        t.SetPosition({x, 0, 0});
        for (auto& line : Steps(1)) all.push_back(line);
    }
    EXPECT_EQ(all, (Log{"zone:enter:hero", "hero:enter:zone", "zone:exit:hero", "hero:exit:zone"}));
}

TEST_F(PhysicsEventTest, DisablingOrDestroyingAColliderEndsItsPairAtOnce) {
    Zone("zone", {0, 0, 0});
    auto& a = Walker("a", {0.5f, 0, 0});
    auto& b = Walker("b", {-0.5f, 0, 0});
    EXPECT_EQ(Steps(1), (Log{"zone:enter:a", "a:enter:zone", "zone:enter:b", "b:enter:zone"}));

    // The exits must arrive inside SetEnabled, so g_log is read with no step in between.
    a.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(g_log, (Log{"zone:exit:a", "a:exit:zone"}));
    g_log.clear();
    EXPECT_TRUE(Steps(2).empty());
    a.GetComponent<SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(Steps(1), (Log{"zone:enter:a", "a:enter:zone"}));

    // Destroy also delivers at once, and the dying object still gets its own exit, so b's recorder
    // and name must stay usable until the pair has ended.
    GameObject::Destroy(&b);
    EXPECT_EQ(g_log, (Log{"zone:exit:b", "b:exit:zone"}));
    g_log.clear();
    EXPECT_TRUE(Steps(2).empty());
}

TEST_F(PhysicsEventTest, HandlersMayDestroyAndDisableDuringDelivery) {
    auto& zone = Zone("zone", {0, 0, 0});
    zone.GetComponent<ContactRecorder>()->destroyOtherOnEnter = true;
    Walker("a", {0.5f, 0, 0});
    Walker("b", {-0.5f, 0, 0});
    // Each walker is destroyed by the zone's enter; its own enter still arrives, then both exits.
    Log log = Steps(1);
    // Outside delivery a destroy ends the pair at once. Here it happens inside an enter, so the
    // exits are held back until the enters of both pairs have gone out, then follow in the order
    // the walkers were destroyed.
    EXPECT_EQ(log, (Log{"zone:enter:a", "a:enter:zone", "zone:enter:b", "b:enter:zone", "zone:exit:a", "a:exit:zone",
                        "zone:exit:b", "b:exit:zone"}));
    EXPECT_TRUE(Steps(3).empty());

    auto& zone2 = Zone("zone2", {20, 0, 0});
    zone2.GetComponent<ContactRecorder>()->disableOwnColliderOnEnter = true;
    Walker("c", {20, 0, 0});
    // The exit caused inside the enter waits until that enter has reached both sides.
    EXPECT_EQ(Steps(2), (Log{"zone2:enter:c", "c:enter:zone2", "zone2:exit:c", "c:exit:zone2"}));
}

TEST_F(PhysicsEventTest, IgnoredLayerPairsNeverTrigger) {
    Physics::IgnoreLayerCollision(4, 7);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(7, 4));
    Zone("zone", {0, 0, 0}, 4);
    Walker("ignored", {0, 0, 0}, 7);
    Walker("seen", {0, 0, 0.5f}, 6);
    // Both walkers lie inside the zone, so the layers alone decide who is reported. They overlap
    // each other too, but neither is a trigger, so no line comes from that.
    EXPECT_EQ(Steps(2), (Log{"zone:enter:seen", "seen:enter:zone"}));
    EXPECT_EQ(Physics::GetLayerCollisionMask(4) & (1u << 7), 0u);
}

TEST_F(PhysicsEventTest, FallingBodyHitsGroundOnceAndWritesItsPoseBack) {
    auto& ground = GameObject::Create("ground");
    ground.SetLayer(3);
    ground.AddComponent<MeshCollider>().SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                                 {0, 2, 1, 0, 3, 2});
    ground.AddComponent<ContactRecorder>();
    auto& ball = GameObject::Create("ball");
    ball.GetTransform().SetPosition({0, 2, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    auto& body = ball.AddComponent<Rigidbody>();
    ball.AddComponent<ContactRecorder>();

    // The ball's underside starts 1.5 above the ground and lands after about 0.55 s, which leaves
    // over a second of resting contact in which no further hit may be logged.
    Log log = Steps(100);  // two seconds
    EXPECT_EQ(log, (Log{"ground:hit:ball", "ball:hit:ground"}));
    ASSERT_EQ(g_collisions.size(), 2u);
    const Collision& onGround = g_collisions[0];
    const Collision& onBall = g_collisions[1];
    // A Collision describes the other party: the ball is told the ground's layer and, as the
    // ground has no Rigidbody, a null body, while the ground is told the ball's.
    EXPECT_EQ(onBall.layer, 3);
    EXPECT_EQ(onGround.rigidbody, &body);
    EXPECT_EQ(onBall.rigidbody, nullptr);
    // Falling 1.5 m gives about 5.4 m/s; seen from the ball the ground comes up.
    EXPECT_GT(onBall.relativeVelocity.y, 4.0f);
    // relativeVelocity is the other object's velocity as seen by the receiver, and impulse is what
    // pushes the receiver, so both change sign between the two sides.
    EXPECT_LT(onGround.relativeVelocity.y, -4.0f);
    EXPECT_GT(onBall.impulse.y, 0.0f);
    EXPECT_LT(onGround.impulse.y, 0.0f);
    ASSERT_FALSE(onBall.contacts.empty());
    EXPECT_GT(onBall.contacts[0].normal.y, 0.9f);
    // At rest on the ground, in its Transform.
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(body.Velocity().Magnitude(), 0.0f, 0.05f);
}

TEST_F(PhysicsEventTest, KinematicAndGravityFreeBodiesFollowTheirSettings) {
    auto& a = GameObject::Create("kinematic");
    a.GetTransform().SetPosition({0, 5, 0});
    a.AddComponent<SphereCollider>();
    auto& ka = a.AddComponent<Rigidbody>();
    ka.SetKinematic(true);
    auto& b = GameObject::Create("floating");
    b.GetTransform().SetPosition({5, 5, 0});
    b.AddComponent<SphereCollider>();
    auto& kb = b.AddComponent<Rigidbody>();
    kb.SetUseGravity(false);
    kb.SetVelocity({1, 0, 0});
    runtime.StepFrames(50, 0.02f);  // one second
    EXPECT_NEAR(a.GetTransform().Position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(b.GetTransform().Position().x, 6.0f, 0.02f);
    EXPECT_NEAR(b.GetTransform().Position().y, 5.0f, 1e-4f);
    // A teleport through the transform is taken by the body.
    b.GetTransform().SetPosition({0, 20, 0});
    runtime.StepFrames(1, 0.02f);
    // The written position must win over the one the body held before the step; otherwise the
    // write-back would return y to 5.
    EXPECT_NEAR(b.GetTransform().Position().y, 20.0f, 1e-3f);
    // The kinematic body falls once it is dynamic.
    ka.SetKinematic(false);
    runtime.StepFrames(10, 0.02f);
    EXPECT_LT(a.GetTransform().Position().y, 4.9f);
}

TEST_F(PhysicsEventTest, BodiesLandOnAMovedAndTurnedColliderAtTheSizeItHasNow) {
    // Each block is moved and turned over some frames while nothing in the world falls, then perhaps
    // made taller; a ball dropped on it stops on its top as it is now. Kinematic: the block is a rigid
    // body's shape rather than a static object.
    enum class Taller { No, BySize, ByScale };
    struct Case {
        bool kinematic;
        Taller taller;
        BoxCollider* box = nullptr;
        GameObject* ball = nullptr;
    };
    std::vector<Case> cases{{false, Taller::No},     {false, Taller::BySize}, {false, Taller::ByScale},
                            {true, Taller::No},      {true, Taller::BySize},  {true, Taller::ByScale}};
    for (size_t k = 0; k < cases.size(); ++k) {
        auto& block = GameObject::Create("block");
        block.GetTransform().SetPosition({0, 0, 10.0f * float(k)});
        cases[k].box = &block.AddComponent<BoxCollider>();
        cases[k].box->SetSize({3, 1, 3});
        if (cases[k].kinematic) block.AddComponent<Rigidbody>().SetKinematic(true);
    }
    for (int i = 1; i <= 10; ++i) {
        // Ten frames take a block from x = 0 to 5 and through 90 degrees. At its starting pose it
        // reaches only to x = 1.5, so a ball dropped at x = 5 would miss a block still held there.
        for (size_t k = 0; k < cases.size(); ++k)
            cases[k].box->GetTransform().SetPositionAndRotation({0.5f * float(i), 0, 10.0f * float(k)},
                                                                Quaternion::Euler(0, 9.0f * float(i), 0));
        runtime.StepFrames(1, 0.02f);
    }
    for (size_t k = 0; k < cases.size(); ++k) {
        Case& c = cases[k];
        // Both ways give a height of 3, and no frame runs between the change and the ball's
        // creation, so the new height has to count without a further move of the block.
        if (c.taller == Taller::ByScale) c.box->GetTransform().SetLocalScale({1, 3, 1});
        if (c.taller == Taller::BySize) c.box->SetSize({3, 3, 3});
        c.ball = &GameObject::Create("ball");
        c.ball->GetTransform().SetPosition({5, 4, 10.0f * float(k)});
        c.ball->AddComponent<SphereCollider>().SetRadius(0.5f);
        c.ball->AddComponent<Rigidbody>();
    }
    runtime.StepFrames(100, 0.02f);
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(k);
        // The block is centred at y = 0, so its top is at half its height: 0.5 for 1, 1.5 for 3.
        // The ball's centre rests one radius higher.
        float top = c.taller == Taller::No ? 0.5f : 1.5f;
        EXPECT_NEAR(c.ball->GetTransform().Position().y, top + 0.5f, 0.06f);
    }
}

TEST_F(PhysicsEventTest, StaticsMadeBeforeAnythingFallsAreMetWhereTheyAreOnceSomethingDoes) {
    // Floors made, moved and turned, one destroyed, while only a kinematic body (a hero) walks about.
    auto& hero = GameObject::Create("hero");
    hero.AddComponent<SphereCollider>();
    hero.AddComponent<Rigidbody>().SetKinematic(true);
    auto& a = GameObject::Create("a");
    a.AddComponent<BoxCollider>().SetSize({4, 1, 4});
    a.AddComponent<ContactRecorder>();
    auto& gone = GameObject::Create("gone");
    gone.AddComponent<BoxCollider>().SetSize({4, 1, 4});
    for (int i = 1; i <= 5; ++i) {
        a.GetTransform().SetPositionAndRotation({4.0f * float(i), 0, 0}, Quaternion::Euler(0, 15.0f * float(i), 0));
        hero.GetTransform().SetPosition({0, 0, float(i)});
        runtime.StepFrames(1, 0.02f);
    }
    GameObject::Destroy(&gone);
    runtime.StepFrames(1, 0.02f);

    // The first falling body is one that was kinematic: it lands on the floor where the floor is now.
    auto& first = GameObject::Create("first");
    first.GetTransform().SetPosition({20, 3, 0});
    first.AddComponent<SphereCollider>().SetRadius(0.5f);
    auto& firstBody = first.AddComponent<Rigidbody>();
    firstBody.SetKinematic(true);
    runtime.StepFrames(5, 0.02f);
    EXPECT_NEAR(first.GetTransform().Position().y, 3.0f, 1e-4f);
    // From here on something falls for the first time in this test. The floor's top is at 0.5, so
    // the ball comes down 2 units and rests with its centre at 1.
    firstBody.SetKinematic(false);
    EXPECT_EQ(Steps(80), (Log{"a:hit:first"}));
    EXPECT_NEAR(first.GetTransform().Position().y, 1.0f, 0.06f);

    // A floor made afterwards, and the first floor moved again after every falling body is gone, still
    // stop the next ones.
    auto& c = GameObject::Create("c");
    c.GetTransform().SetPosition({0, 0, 30});
    c.AddComponent<BoxCollider>().SetSize({4, 1, 4});
    auto& second = GameObject::Create("second");
    second.GetTransform().SetPosition({0, 3, 30});
    second.AddComponent<SphereCollider>().SetRadius(0.5f);
    second.AddComponent<Rigidbody>();
    runtime.StepFrames(80, 0.02f);
    EXPECT_NEAR(second.GetTransform().Position().y, 1.0f, 0.06f);
    GameObject::Destroy(&first);
    GameObject::Destroy(&second);
    runtime.StepFrames(1, 0.02f);
    a.GetTransform().SetPosition({-20, 5, 0});
    runtime.StepFrames(3, 0.02f);
    g_log.clear();
    auto& third = GameObject::Create("third");
    third.GetTransform().SetPosition({-20, 8, 0});
    third.AddComponent<SphereCollider>().SetRadius(0.5f);
    third.AddComponent<Rigidbody>();
    EXPECT_EQ(Steps(80), (Log{"a:hit:third"}));
    EXPECT_NEAR(third.GetTransform().Position().y, 6.0f, 0.06f);
}

TEST_F(PhysicsEventTest, KinematicBodiesThatStopAndStartAgainMoveAndCarryAsTheyWent) {
    auto& platform = GameObject::Create("platform");
    platform.AddComponent<BoxCollider>().SetSize({4, 1, 4});
    auto& lift = platform.AddComponent<Rigidbody>();
    lift.SetKinematic(true);
    auto& ball = GameObject::Create("ball");
    ball.GetTransform().SetPosition({0, 2, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    ball.AddComponent<Rigidbody>();
    runtime.StepFrames(60, 0.02f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.06f);

    // Rising 2 cm a step: 1 m/s, carrying the ball; standing still: no speed at all, the ball stays; again.
    for (int leg = 0; leg < 2; ++leg) {
        SCOPED_TRACE(leg);
        for (int i = 0; i < 50; ++i) {
            // A kinematic body's speed comes from how far its Transform moved in the step: 0.02 m
            // / 0.02 s = 1 m/s. Fifty such steps make a leg of 1 m.
            platform.GetTransform().SetPosition(platform.GetTransform().Position() + Vector3(0, 0.02f, 0));
            runtime.StepFrames(1, 0.02f);
        }
        EXPECT_NEAR(lift.Velocity().y, 1.0f, 1e-3f);
        // The ball rested at 1, so it is at 2 after the first leg and 3 after the second. The
        // tolerance is wider here, while it is being carried, than after the pause.
        EXPECT_NEAR(ball.GetTransform().Position().y, 2.0f + float(leg), 0.08f);
        // One frame without a move is enough to bring the speed to exactly zero.
        runtime.StepFrames(1, 0.02f);
        EXPECT_EQ(lift.Velocity(), Vector3());
        runtime.StepFrames(30, 0.02f);
        EXPECT_EQ(lift.Velocity(), Vector3());
        EXPECT_NEAR(platform.GetTransform().Position().y, 1.0f + float(leg), 1e-4f);
        EXPECT_NEAR(ball.GetTransform().Position().y, 2.0f + float(leg), 0.06f);
    }

    // A falling body made kinematic stops where it is (it does not go back to a pose it had before).
    auto& stone = GameObject::Create("stone");
    stone.GetTransform().SetPosition({20, 10, 0});
    stone.AddComponent<SphereCollider>();
    auto& stoneBody = stone.AddComponent<Rigidbody>();
    // 0.4 s of fall is about 0.8 m, so y is near 9.2, clearly apart from the starting height of
    // 10.
    runtime.StepFrames(20, 0.02f);
    float y = stone.GetTransform().Position().y;
    EXPECT_LT(y, 9.5f);
    stoneBody.SetKinematic(true);
    runtime.StepFrames(5, 0.02f);
    EXPECT_NEAR(stone.GetTransform().Position().y, y, 1e-4f);
    EXPECT_NEAR(stoneBody.Velocity().Magnitude(), 0.0f, 1e-4f);
}

} // namespace
