/*
 * Asks the physics queries about one small fixed scene and compares the answers with distances
 * worked out by hand, for rays, overlaps, swept spheres and closest points. SetUp builds the scene
 * through Make and keeps a pointer to each collider, so a test can tell which shape answered and
 * can move, resize or switch it off. No test here steps the runtime, so a query has to reflect the
 * colliders as they stand at the call. Layer masks and the trigger setting single out the shape a
 * check is about.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr float kTol = 1e-4f;

// A small scene: ground quad (layer 1) at y = 0, a sphere and a box turned 45 degrees about y (layer
// 0), a lying capsule (layer 3) and a trigger box (layer 4).
class PhysicsQueryTest : public ::testing::Test {
protected:
    // Extents the tests rely on: the sphere covers z 9 to 11 and the trigger z 4 to 6. The box has
    // half-size 1, and its turn puts a vertical edge at x = 10 - sqrt(2), about 8.59. The
    // capsule's height of 3 includes its caps, so it lies from x = -11.5 to -8.5.
    void SetUp() override {
        auto& groundGo = GameObject::Create("ground");
        groundGo.SetLayer(1);
        ground = &groundGo.AddComponent<MeshCollider>();
        ground->SetMesh({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}, {0, 1, 2, 0, 2, 3});

        sphere = &Make<SphereCollider>("sphere", {0, 1, 10}, 0);
        sphere->SetRadius(1.0f);

        box = &Make<BoxCollider>("box", {10, 1, 0}, 0);
        box->SetSize({2, 2, 2});
        box->GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));

        capsule = &Make<CapsuleCollider>("capsule", {-10, 0.5f, 0}, 3);
        capsule->SetRadius(0.5f);
        capsule->SetHeight(3.0f);
        capsule->SetDirection(CapsuleCollider::Axis::X);

        trigger = &Make<BoxCollider>("trigger", {0, 1, 5}, 4);
        trigger->SetSize({2, 2, 2});
        trigger->SetTrigger(true);
    }

    template <class T>
    T& Make(const char* name, Vector3 pos, int layer) {
        auto& go = GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(pos);
        return go.AddComponent<T>();
    }

    Runtime runtime;
    MeshCollider* ground = nullptr;
    SphereCollider* sphere = nullptr;
    BoxCollider* box = nullptr;
    CapsuleCollider* capsule = nullptr;
    BoxCollider* trigger = nullptr;
};

TEST_F(PhysicsQueryTest, RaycastReportsNearestHitWithPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 0}, {0, 0, 1}), 100.0f, hit, Physics::AllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, sphere);
    // The ray runs through the trigger on its way, which Ignore leaves out: 10 - 1 = 9 to the
    // sphere.
    EXPECT_NEAR(hit.distance, 9.0f, kTol);
    EXPECT_NEAR(hit.point.z, 9.0f, kTol);
    EXPECT_NEAR(hit.normal.z, -1.0f, kTol);

    // The trigger box in front counts only when asked for.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 0}, {0, 0, 1}), 100.0f, hit, Physics::AllLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, trigger);
    EXPECT_NEAR(hit.distance, 4.0f, kTol);

    // Down onto the ground mesh, and too short to reach it.
    ASSERT_TRUE(Physics::Raycast(Ray({3, 5, 3}, {0, -1, 0}), 100.0f, hit));
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NEAR(hit.distance, 5.0f, kTol);
    EXPECT_NEAR(hit.normal.y, 1.0f, kTol);
    EXPECT_FALSE(Physics::Raycast(Ray({3, 5, 3}, {0, -1, 0}), 4.9f));
}

TEST_F(PhysicsQueryTest, RaycastAgainstTurnedBoxHitsItsEdgeAndMasksFilter) {
    RaycastHit hit;
    // The box turned 45 degrees shows an edge towards -x at x = 10 - sqrt(2).
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 0}, {1, 0, 0}), 100.0f, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-3f);
    // The box is still in the ray's path, but the mask admits only layer 3.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 1, 0}, {1, 0, 0}), 100.0f, hit, LayerMask::Bit(3)));
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0.5f, 0}, {-1, 0, 0}), 100.0f, hit, LayerMask::Bit(3)));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.distance, 10.0f - 1.5f, kTol);  // the cap's tip
}

TEST_F(PhysicsQueryTest, RaycastAllListsHitsNearestFirstAndSkipsShapesHoldingTheOrigin) {
    auto hits = Physics::RaycastAll(Ray({0, 1, -5}, {0, 0, 1}), 100.0f, Physics::AllLayers, QueryTriggers::Collide);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, trigger);
    EXPECT_EQ(hits[1].collider, sphere);
    // From inside the sphere, the sphere is not hit.
    EXPECT_TRUE(Physics::RaycastAll(Ray({0, 1, 10}, {0, 0, 1}), 100.0f, LayerMask::Bit(0)).empty());
    // Two shapes lie on this ray and the buffer holds one: the nearest is kept, and the result is
    // the count written, not the count found.
    RaycastHit buffer[1];
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 1, -5}, {0, 0, 1}), buffer, 1, 100.0f, Physics::AllLayers,
                                       QueryTriggers::Collide),
              1);
    EXPECT_EQ(buffer[0].collider, trigger);
}

TEST_F(PhysicsQueryTest, OverlapSphereFillsBufferByInstanceIdAndReturnsCountWritten) {
    std::vector<Collider*> made;
    for (int i = 0; i < 5; ++i) {
        auto& s = Make<SphereCollider>("s", {30.0f + i * 0.1f, 1, 30}, 5);
        s.SetRadius(0.2f);
        made.push_back(&s);
    }
    Collider* buf[3] = {};
    // The five spheres have layer 5 to themselves and lie within reach; with three slots, the
    // first three made are kept, in that order.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({30, 1, 30}, 2.0f, buf, 3, LayerMask::Bit(5)), 3);
    EXPECT_EQ(buf[0], made[0]);
    EXPECT_EQ(buf[1], made[1]);
    EXPECT_EQ(buf[2], made[2]);
    Collider* big[20] = {};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({30, 1, 30}, 2.0f, big, 20, LayerMask::Bit(5)), 5);
    // The ground (layer 1) is touched too when the mask allows it.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({30, 1, 30}, 2.0f, big, 20), 6);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({30, 1, 30}, 2.0f, big, 0), 0);
}

TEST_F(PhysicsQueryTest, OverlapsAreExactNotBoundingBoxes) {
    struct Case {
        const char* what;
        Vector3 center;
        float radius;
        bool expect;
    };
    const float edge = 10.0f - std::sqrt(2.0f);
    // Worked gaps: the first probe is about 0.88 from the box's face with radius 0.3, the third
    // 0.8 x sqrt(3) - 1 = 0.39 from the sphere with 0.35, the fifth about 0.56 from the capsule's
    // cap with 0.1. In the rows that must touch, the gaps are 0.29, 0.04 and 0.05.
    const Case cases[] = {
        {"inside the turned box's bounds but off its edge", {edge - 0.05f, 1, 1.2f}, 0.3f, false},
        {"touching the turned box's edge", {edge - 0.29f, 1, 0}, 0.3f, true},
        {"beyond the sphere along a diagonal", {0.8f, 1.8f, 10.8f}, 0.35f, false},
        {"within reach of the sphere's surface", {0.6f, 1.6f, 10.6f}, 0.1f, true},
        {"past the capsule's rounded tip", {-11.9f, 0.9f, 0.4f}, 0.1f, false},
        {"beside the capsule's straight part", {-10.0f, 0.5f, 0.55f}, 0.1f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Physics::CheckSphere(c.center, c.radius, ~LayerMask::Bit(1)), c.expect) << c.what;

    // A thin probe box 0.2 beyond a face of the turned box: turned with it, it stays clear; unturned,
    // its corner reaches the face. Both ways its bounds overlap the box's bounds.
    Quaternion turn = Quaternion::Euler(0, 45, 0);
    Vector3 faceNormal = turn * Vector3::Right();
    // The face is 1 from the box's centre. Turned with it, the probe reaches 0.1 back from 1.2 and
    // leaves a gap of 0.1; unturned, it reaches (0.1 + 0.6) / sqrt(2), about 0.49, along the
    // normal and crosses the face.
    Vector3 probe = Vector3(10, 1, 0) + faceNormal * 1.2f;
    EXPECT_FALSE(Physics::CheckBox(probe, {0.1f, 0.5f, 0.6f}, turn, LayerMask::Bit(0)));
    EXPECT_TRUE(Physics::CheckBox(probe, {0.1f, 0.5f, 0.6f}, Quaternion::Identity(), LayerMask::Bit(0)));

    Collider* buf[4] = {};
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 1, 7.5f}, {1, 1, 3.5f}, buf, 4, Quaternion::Identity(), ~LayerMask::Bit(1),
                                          QueryTriggers::Collide),
              2);
    // The region covers z 4 to 11, so both shapes count. The sphere comes first because SetUp
    // created it before the trigger.
    EXPECT_EQ(buf[0], sphere);
    EXPECT_EQ(buf[1], trigger);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 1, 7.5f}, {1, 1, 3.5f}, buf, 4, Quaternion::Identity(), ~LayerMask::Bit(1),
                                          QueryTriggers::Ignore),
              1);
}

TEST_F(PhysicsQueryTest, SphereCastStopsWhereTheSphereFirstTouches) {
    RaycastHit hit;
    // Sphere of 0.5 towards the sphere of 1 at z = 10: touches after 10 - 1.5.
    ASSERT_TRUE(
        Physics::SphereCast(Ray({0, 1, 0}, {0, 0, 1}), 0.5f, 100.0f, hit, LayerMask::Bit(0), QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    // The distance is the travel of the moving sphere's centre, to z = 8.5, while the point lies
    // on the surface it touched, at z = 9.
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-3f);
    // Along the turned box's edge direction: the rounded edge at 10 - sqrt(2) - 0.5.
    ASSERT_TRUE(Physics::SphereCast(Ray({0, 1, 0}, {1, 0, 0}), 0.5f, 100.0f, hit, LayerMask::Bit(0)));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f) - 0.5f, 1e-3f);
    // Starting in contact with the ground, the ground is not reported; moving down from above, it is.
    EXPECT_FALSE(Physics::SphereCast(Ray({20, 0.4f, 20}, {1, 0, 0}), 0.5f, 5.0f, hit));
    ASSERT_TRUE(Physics::SphereCast(Ray({20, 3, 20}, {0, -1, 0}), 0.5f, 5.0f, hit));
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, ClosestPointOnEachShape) {
    // From outside, the point is pulled to the surface; a point already inside the sphere comes
    // back unchanged.
    EXPECT_TRUE(Physics::ClosestPoint({0, 1, 13}, *sphere) == Vector3(0, 1, 11));
    EXPECT_TRUE(Physics::ClosestPoint({0, 1, 10.5f}, *sphere) == Vector3(0, 1, 10.5f));  // inside
    EXPECT_TRUE(Physics::ClosestPoint({-20, 0.5f, 0}, *capsule) == Vector3(-11.5f, 0.5f, 0));
    EXPECT_TRUE(Physics::ClosestPoint({5, 7, 5}, *ground) == Vector3(5, 0, 5));
    Vector3 onBox = Physics::ClosestPoint({0, 1, 0}, *box);
    EXPECT_NEAR(onBox.x, 10.0f - std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(onBox.z, 0.0f, 1e-3f);
}

TEST_F(PhysicsQueryTest, QueriesSeeMovedDisabledAndInactiveCollidersAsTheyAreNow) {
    sphere->GetTransform().SetPosition({40, 1, 40});
    // The surface is now at z = 41, a gap of 0.5 to a probe of radius 0.6. The ray after it checks
    // that nothing is left at the old place.
    EXPECT_TRUE(Physics::CheckSphere({40, 1, 41.5f}, 0.6f, LayerMask::Bit(0), QueryTriggers::Ignore));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 1, 0}, {0, 0, 1}), 100.0f, hit, Physics::AllLayers, QueryTriggers::Ignore));

    sphere->SetEnabled(false);
    EXPECT_FALSE(Physics::CheckSphere({40, 1, 40}, 0.5f, LayerMask::Bit(0)));
    sphere->SetEnabled(true);
    // The top is at y = 2, so the probe at 2.5 touches it. Switching the object off must then hide
    // the collider although the collider itself is still enabled.
    EXPECT_TRUE(Physics::CheckSphere({40, 2.5f, 40}, 0.6f));
    sphere->GetGameObject().SetActive(false);
    EXPECT_FALSE(Physics::CheckSphere({40, 2.5f, 40}, 0.6f));

    // A bigger radius and a parent's scale count at once.
    sphere->GetGameObject().SetActive(true);
    sphere->SetRadius(2.0f);
    EXPECT_TRUE(Physics::CheckSphere({40, 2.9f, 40}, 0.1f));
    // The scale goes on the sphere's own Transform: 2 x radius 2 = 4 puts the top at y = 5, so a
    // 0.1 probe touches from 4.9 and not from 5.2.
    sphere->GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_TRUE(Physics::CheckSphere({40, 4.9f, 40}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({40, 5.2f, 40}, 0.1f));
}

TEST_F(PhysicsQueryTest, BadQueryInputsAnswerNothing) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 1, 0}, {0, 0, 0}), 100.0f, hit));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 1, 0}, {0, 0, 1}), NAN, hit));
    EXPECT_FALSE(Physics::CheckSphere({NAN, 0, 0}, 1.0f));
    // The query is centred on the sphere, so it is the null buffer that makes the count 0, despite
    // the capacity of 4.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 1, 10}, 1.0f, nullptr, 4), 0);
    // Index 1 is out of range for a single vertex. A refused mesh also takes the earlier one away:
    // HasMesh turns false, and the downward ray that finds the ground in the first test finds
    // nothing.
    EXPECT_FALSE(ground->SetMesh({{0, 0, 0}}, {0, 0, 1}));
    EXPECT_FALSE(ground->HasMesh());
    EXPECT_FALSE(Physics::Raycast(Ray({3, 5, 3}, {0, -1, 0}), 100.0f, hit, LayerMask::Bit(1)));
}

} // namespace
