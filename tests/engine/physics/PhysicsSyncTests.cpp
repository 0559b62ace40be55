// The physics world learns of moves from the transforms its colliders watch: whatever moves a collider
// (its own transform, a parent, a new parent, a scale, a size) reaches queries, triggers and bodies, and
// colliders that go away while listed as moved leave nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

class TriggerLog : public Component {
protected:
    void OnTriggerEnter(Collider& other) override { g_log.push_back(Name() + ":enter:" + other.Name()); }
    void OnTriggerExit(Collider& other) override { g_log.push_back(Name() + ":exit:" + other.Name()); }
};

// In its Update (after the frame's physics step has synced everything), moves a transform and destroys
// an object: the destroyed object's collider leaves the world while it is listed as moved.
class MoveThenDestroy : public Component {
public:
    Transform* move = nullptr;
    Vector3 to;
    GameObject* doomed = nullptr;

protected:
    void Update() override {
        if (move == nullptr) return;
        move->SetPosition(to);
        GameObject::Destroy(doomed);
        move = nullptr;
    }
};

// A unit (sphere of radius 0.5) two levels under a pack that the test moves, as the game's enemies sit.
class PhysicsSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        pack = &GameObject::Create("pack").GetTransform();
        body = &GameObject::Create("body", pack).GetTransform();
        body->SetLocalPosition({0, 1, 0});
        unit = &GameObject::Create("unit", body).GetTransform();
        unit->SetLocalPosition({1, 0, 0});
        sphere = &unit->GetGameObject().AddComponent<SphereCollider>();
        sphere->SetRadius(0.5f);
    }

    // Whether a small probe at p meets the unit's sphere.
    static bool UnitAt(Vector3 p) { return Physics::CheckSphere(p, 0.05f, LayerMask::Bit(0), QueryTriggers::Ignore); }

    Runtime runtime;
    Transform* pack = nullptr;
    Transform* body = nullptr;
    Transform* unit = nullptr;
    SphereCollider* sphere = nullptr;
};

TEST_F(PhysicsSyncTest, CollidersFollowEveryChangeAboveThem) {
    EXPECT_TRUE(UnitAt({1, 1, 0}));
    // The pack moves: the sphere two levels down is where the pack took it, for every query.
    pack->SetPosition({20, 0, 0});
    EXPECT_TRUE(UnitAt({21, 1, 0}));
    EXPECT_FALSE(UnitAt({1, 1, 0}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({21, 5, 0}, {0, -1, 0}), 10.0f, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);

    // A turn of the middle object swings the unit round it.
    body->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(UnitAt({20, 1, -1}));
    EXPECT_FALSE(UnitAt({21, 1, 0}));

    // A parent's scale sizes the sphere (and moves the unit's place under it).
    body->SetLocalRotation(Quaternion::Identity());
    pack->SetLocalScale({2, 2, 2});
    EXPECT_TRUE(UnitAt({22, 2.9f, 0}));
    EXPECT_FALSE(UnitAt({21, 1, 0}));
    pack->SetLocalScale({1, 1, 1});

    // A new parent, the local pose kept; then its moves, not the old parent's, carry the unit.
    auto& other = GameObject::Create("other").GetTransform();
    other.SetPosition({-30, 0, 0});
    unit->SetParent(&other, false);
    EXPECT_TRUE(UnitAt({-29, 0, 0}));
    other.SetPosition({-40, 0, 0});
    EXPECT_TRUE(UnitAt({-39, 0, 0}));
    pack->SetPosition({0, 0, 0});
    EXPECT_TRUE(UnitAt({-39, 0, 0}));
    // Back under the old parent with the world pose kept, and carried by it again.
    unit->SetParent(body, true);
    EXPECT_TRUE(UnitAt({-39, 0, 0}));
    pack->SetPosition({10, 0, 0});
    EXPECT_TRUE(UnitAt({-29, 0, 0}));

    // A size change alone, with nothing moved.
    sphere->SetRadius(2.0f);
    EXPECT_TRUE(UnitAt({-29, 1.9f, 0}));
}

TEST_F(PhysicsSyncTest, CollidersGoneWhileListedAsMovedLeaveNothingBehind) {
    // Moved, then destroyed in the same frame (a pack unloading while the crowd moved it), beside a
    // unit moved at the same time that stays.
    auto& stays = GameObject::Create("stays", body).AddComponent<SphereCollider>();
    stays.SetRadius(0.5f);
    stays.GetTransform().SetLocalPosition({-1, 0, 0});
    auto& mover = GameObject::Create("mover").AddComponent<MoveThenDestroy>();
    mover.move = pack;
    mover.to = {10, 0, 0};
    mover.doomed = &unit->GetGameObject();
    runtime.StepFrames(1, 0.02f);
    EXPECT_EQ(runtime.GetSystem<PhysicsWorld>().ColliderCount(), 1);
    EXPECT_FALSE(UnitAt({11, 1, 0}));
    EXPECT_TRUE(UnitAt({9, 1, 0}));

    // Moved, then disabled before any sync: gone from queries; enabled again, it stands where its
    // transform is now.
    stays.GetTransform().SetLocalPosition({0, 0, 5});
    stays.SetEnabled(false);
    EXPECT_FALSE(UnitAt({10, 1, 5}));
    runtime.StepFrames(1, 0.02f);
    stays.SetEnabled(true);
    EXPECT_TRUE(UnitAt({10, 1, 5}));
    // Moved, then its object deactivated and destroyed before any sync.
    pack->SetPosition({0, 0, 0});
    stays.GetGameObject().SetActive(false);
    GameObject::Destroy(&stays.GetGameObject());
    EXPECT_FALSE(UnitAt({0, 1, 5}));
    runtime.StepFrames(1, 0.02f);
    EXPECT_FALSE(UnitAt({0, 1, 5}));
    EXPECT_EQ(runtime.GetSystem<PhysicsWorld>().ColliderCount(), 0);
}

TEST_F(PhysicsSyncTest, TriggersAndBodiesSeeMovesMadeThroughParents) {
    auto& zoneGo = GameObject::Create("zone");
    zoneGo.GetTransform().SetPosition({5, 1, 0});
    auto& zone = zoneGo.AddComponent<BoxCollider>();
    zone.SetSize({2, 2, 2});
    zone.SetTrigger(true);
    zoneGo.AddComponent<TriggerLog>();
    unit->GetGameObject().AddComponent<TriggerLog>();
    runtime.StepFrames(2, 0.02f);
    EXPECT_TRUE(g_log.empty());

    // Only the pack moves; the unit under it enters the zone and leaves it (the older collider hears first).
    pack->SetPosition({4, 0, 0});
    runtime.StepFrames(1, 0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"unit:enter:zone", "zone:enter:unit"}));
    g_log.clear();
    pack->SetPosition({-4, 0, 0});
    runtime.StepFrames(1, 0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"unit:exit:zone", "zone:exit:unit"}));

    // A falling body lands on a floor whose parent was moved under it after the floor was made.
    auto& floorParent = GameObject::Create("floorParent").GetTransform();
    auto& floor = GameObject::Create("floor", &floorParent);
    floor.GetTransform().SetLocalPosition({0, -50, 0});
    floor.AddComponent<BoxCollider>().SetSize({4, 1, 4});
    auto& ball = GameObject::Create("ball");
    ball.GetTransform().SetPosition({50, 3, 50});
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    ball.AddComponent<Rigidbody>();
    floorParent.SetPosition({50, 51.5f, 50});  // the floor's top now at y 2
    runtime.StepFrames(100, 0.02f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 2.5f, 0.1f);
}

} // namespace
