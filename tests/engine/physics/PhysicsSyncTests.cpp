// The physics world learns of moves from the transforms its colliders watch: whatever moves a collider
// (its own transform, a parent, a new parent, a scale, a size) reaches queries, triggers and bodies, and
// colliders that go away while listed as moved leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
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

namespace {

// Every collider the world finds is one its own shape, placed afresh where its transform is, says is
// there, and no other: the world keeps each collider's shape and its place in the query grid right
// through moves within and across cells, turns, scales of its own and of its parents, new parents,
// size changes, and colliders leaving and coming back (their places in the grid reused).
TEST(PhysicsGridTest, QueriesAgreeWithEachColliderAloneThroughMovesScalesParentsAndSizes) {
    Runtime runtime;
    PhysicsWorld& world = runtime.GetSystem<PhysicsWorld>();
    std::mt19937 rng(16);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<int>(0, int(n) - 1)(rng)); };
    auto somewhere = [&](float reach) { return Vector3(uni(-reach, reach), uni(-2, 2), uni(-reach, reach)); };

    std::vector<Transform*> packs;
    for (int i = 0; i < 4; ++i) {
        packs.push_back(&GameObject::Create("pack").GetTransform());
        packs.back()->SetPosition(somewhere(20));
    }
    packs[1]->SetParent(packs[0], false);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 48; ++i) {
        auto& go = GameObject::Create("c" + std::to_string(i), i % 3 == 0 ? nullptr : packs[pick(packs.size())]);
        go.GetTransform().SetLocalPosition(somewhere(30));
        if (i % 3 == 0) go.AddComponent<SphereCollider>().SetRadius(uni(0.2f, 1.5f));
        if (i % 3 == 1) go.AddComponent<BoxCollider>().SetSize({uni(0.2f, 3), uni(0.2f, 3), uni(0.2f, 3)});
        if (i % 3 == 2) {
            auto& capsule = go.AddComponent<CapsuleCollider>();
            capsule.SetRadius(uni(0.2f, 1.0f));
            capsule.SetHeight(uni(0.5f, 4.0f));
        }
        colliders.push_back(go.GetComponent<Collider>());
    }
    // A ground slab over many cells (the grid keeps such colliders apart).
    auto& slab = GameObject::Create("slab").AddComponent<BoxCollider>();
    slab.SetSize({60, 1, 60});
    colliders.push_back(&slab);

    auto change = [&](Collider& c) {
        Transform& t = c.GetTransform();
        switch (pick(8)) {
        case 0: t.SetLocalPosition(t.LocalPosition() + Vector3(uni(-0.3f, 0.3f), 0, uni(-0.3f, 0.3f))); break;
        case 1: t.SetPosition(somewhere(60)); break;
        case 2: t.SetLocalRotation(Quaternion::Euler(uni(-180, 180), uni(-180, 180), uni(-180, 180))); break;
        case 3: t.SetLocalScale({uni(0.5f, 2), uni(0.5f, 2), uni(0.5f, 2)}); break;
        case 4: {
            Transform& p = *packs[pick(packs.size())];
            p.SetPositionAndRotation(p.Position() + Vector3(uni(-3, 3), 0, uni(-3, 3)), Quaternion::Euler(0, uni(-180, 180), 0));
            if (pick(3) == 0) p.SetLocalScale(Vector3::One() * uni(0.5f, 1.5f));
            break;
        }
        case 5: t.SetParent(pick(3) == 0 ? nullptr : packs[pick(packs.size())], pick(2) == 0); break;
        case 6:
            c.SetCenter({uni(-1, 1), uni(-1, 1), uni(-1, 1)});
            if (auto* s = dynamic_cast<SphereCollider*>(&c)) s->SetRadius(uni(0.2f, 1.5f));
            if (auto* b = dynamic_cast<BoxCollider*>(&c)) b->SetSize({uni(0.2f, 3), uni(0.2f, 3), uni(0.2f, 3)});
            if (auto* k = dynamic_cast<CapsuleCollider*>(&c)) {
                k->SetHeight(uni(0.5f, 4.0f));
                k->SetDirection(static_cast<CapsuleCollider::Axis>(pick(3)));
            }
            break;
        default: c.SetEnabled(!c.IsEnabled()); break;
        }
    };

    int hits = 0, overlaps = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        for (int k = 0; k < 14; ++k) change(*colliders[pick(colliders.size() - 1)]);
        if (round % 10 == 5) change(slab);
        if (round % 2 == 0) runtime.StepFrames(1, 0.02f);  // else the queries themselves sync

        for (int probe = 0; probe < 24; ++probe) {
            Vector3 p = somewhere(50);
            // The last few reach over so many cells that the grid answers by scanning every collider.
            float r = probe < 21 ? uni(0.1f, 6.0f) : uni(40.0f, 60.0f);
            std::vector<Collider*> got;
            world.OverlapSphere(p, r, nullptr, 0, ~0u, QueryTriggers::Ignore, &got);
            for (Collider* c : colliders) {
                if (!c->IsInWorld()) {
                    EXPECT_EQ(std::count(got.begin(), got.end(), c), 0);
                    continue;
                }
                float d = (c->ClosestPoint(p) - p).Magnitude();
                if (std::fabs(d - r) < 1e-3f) continue;  // too close to call
                EXPECT_EQ(std::count(got.begin(), got.end(), c), d < r ? 1 : 0) << c->Name();
                overlaps += d < r;
            }
        }
        for (int probe = 0; probe < 12; ++probe) {
            // Aimed at a collider's middle, give or take, so that most rays meet something.
            Vector3 from = somewhere(60);
            Vector3 at = colliders[pick(colliders.size())]->WorldBounds().center + somewhere(1);
            if ((at - from).SqrMagnitude() < 1e-4f) continue;
            Ray ray(from, (at - from).Normalized());
            std::vector<RaycastHit> got;
            world.RaycastAll(ray, 150.0f, got, ~0u, QueryTriggers::Ignore);
            std::vector<RaycastHit> expected;
            for (Collider* c : colliders) {
                RaycastHit h;
                if (c->IsInWorld() && c->Raycast(ray, h, 150.0f)) expected.push_back(h);
            }
            auto byCollider = [](const RaycastHit& x, const RaycastHit& y) { return x.collider->InstanceId() < y.collider->InstanceId(); };
            std::sort(got.begin(), got.end(), byCollider);
            std::sort(expected.begin(), expected.end(), byCollider);
            ASSERT_EQ(got.size(), expected.size());
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].collider, expected[i].collider);
                // The very same shape: the same distance to the bit.
                EXPECT_EQ(got[i].distance, expected[i].distance) << got[i].collider->Name();
            }
            hits += static_cast<int>(got.size());
        }
    }
    // The probes met something often enough to mean something.
    EXPECT_GT(hits, 300);
    EXPECT_GT(overlaps, 300);
}

} // namespace
