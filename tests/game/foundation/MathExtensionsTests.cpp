/*
 * Pins the results of small vector, bounds, curve and transform helpers against values that can be
 * worked out by hand, with emphasis on signs, axis directions and degenerate input. Two helper
 * families with partly equal class names are covered, so a using declaration inside a test selects
 * the one it means. The pure maths needs no scene. The transform tests create objects and
 * therefore go through a fixture that holds a runtime. Random results are made repeatable by
 * seeding the shared generator first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "foundation/extensions/BoundsExtensions.h"
#include "foundation/extensions/FloatExtensions.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/extensions/Vector2Extensions.h"
#include "foundation/extensions/Vector3Extensions.h"
#include "foundation/utilities/MathHelpers.h"
#include "foundation/utilities/TransformExtensions.h"
#include "foundation/utilities/Vector2Extensions.h"
#include "foundation/utilities/Vector3Extensions.h"

using engine::Vector3;
using Zubaris::Utilities::MathHelpers;

namespace {
// Compares component by component, so a failure names the axis that is off. The default tolerance
// of 1e-4 absorbs the float error of sines and normalising.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(MathHelpers, PartialDonutOfOneAngleAndRadiusIsExact) {
    const Vector3 center{1, 2, 3};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        // Angle 90 turns +z towards +x: a swapped sin/cos or handedness lands elsewhere.
        ExpectNear(MathHelpers::GetRandomPositionFromPartialDonut(center, 90, 90, 2, 2), center + Vector3(2, 0, 0));
        // The radius pair is reversed here, 3 before 1. The result must still be exactly 3 for all
        // 20 seeds, not a value drawn between the two.
        ExpectNear(MathHelpers::GetRandomPositionFromPartialDonut(center, 0, 0, 3, 1), center + Vector3(0, 0, 3));
    }
}

TEST(MathHelpers, PartialDonutDrawsTheRadiusFirst) {
    // The same seed is used twice: first to draw radius and angle by hand, then to let the helper
    // draw them. Should the helper swap its two draws, each would get the other's random number
    // and seeded positions would change.
    engine::Random::InitState(5);
    float radius = engine::Random::Range(1.0f, 4.0f);
    float angle = engine::Random::Range(10.0f, 80.0f) * engine::Mathf::Deg2Rad;
    engine::Random::InitState(5);
    Vector3 p = MathHelpers::GetRandomPositionFromPartialDonut(Vector3::Zero(), 10, 80, 1, 4);
    ExpectNear(p, Vector3(std::sin(angle), 0, std::cos(angle)) * radius);
}

TEST(MathHelpers, BezierEnds) {
    Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{2, 0, 0}, p3{3, 3, 3};
    ExpectNear(MathHelpers::CalculateQuadraticBezierPoint(0, p0, p1, p2), p0);
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25: x is 0.5 * 1 + 0.25 * 2 = 1 and y is 0.5 * 2
    // = 1.
    ExpectNear(MathHelpers::CalculateQuadraticBezierPoint(0.5f, p0, p1, p2), Vector3(1, 1, 0));
    ExpectNear(MathHelpers::CalculateCubicBezierPoint(1, p0, p1, p2, p3), p3);
}

TEST(Vector3Extensions, ClosestPointOnLineStaysOnTheSegment) {
    using Zubaris::Utilities::Vector3Extensions;
    Vector3 a{0, 0, 0}, b{10, 0, 0};
    // The projection falls at x = -5, before the start, and is held at a; x = 15 on the next line
    // is held at b.
    ExpectNear(Vector3Extensions::ClosestPointOnLine({-5, 3, 0}, a, b), a);
    ExpectNear(Vector3Extensions::ClosestPointOnLine({15, 3, 0}, a, b), b);
    ExpectNear(Vector3Extensions::ClosestPointOnLine({4, 3, 0}, a, b), {4, 0, 0});
    EXPECT_EQ(Vector3Extensions::ToNicerString({1, 2.5f, -3}, "pos"), "pos x: 1 , y: 2.5 , z: -3");
    // Both vectors have length 5, so the comparison reports them as equal.
    EXPECT_EQ(Zubaris::Utilities::Vector2Extensions::MagnitudeComparison({3, 4}, {0, 5}), 0);
}

TEST(KelvoVector3Extensions, RoundsHalvesToEvenAndReflectsAboutTheNormal) {
    using Kelvo::Extensions::Vector3Extensions;
    ExpectNear(Vector3Extensions::Round({2.5f, 3.5f, -2.5f}), {2, 4, -2});
    // A quarter turn to the right maps (x, y, z) to (z, y, -x), so +z ends up on +x.
    ExpectNear(Vector3Extensions::RotateRight90({1, 2, 3}), {3, 2, -1});
    // Points about a millionth apart give no usable direction; the helper answers zero instead of
    // blowing up the rounding error.
    ExpectNear(Vector3Extensions::NormalizedDirection({1, 1, 1}, {1, 1, 1.000001f}), Vector3::Zero());
    // The normal has length 2 and must be normalised first. Mirroring about its axis gives 2 * (0,
    // 1, 0) - (1, 1, 0) = (-1, 1, 0), which the factor 0.5 halves.
    ExpectNear(Vector3Extensions::Reflect({1, 1, 0}, {0, 2, 0}, 0.5f), {-0.5f, 0.5f, 0});
    ExpectNear(Vector3Extensions::Reflect({1, 1, 0}, Vector3::Zero()), Vector3::Zero());
    EXPECT_NEAR(Vector3Extensions::GetYaw({1, 0, 0}), 90.0f, 1e-4f);
    // Looking up is a negative pitch.
    EXPECT_NEAR(Vector3Extensions::GetPitch({0, 1, 1}), -45.0f, 1e-4f);
    // The height counts only for the sign: the flat offset (3, 4) gives 5, and the drop of 2
    // against the up direction makes it -5.
    EXPECT_NEAR(Vector3Extensions::SignedDistanceAgainstDirection({0, 0, 0}, {3, -2, 4}, {0, 1, 0}), -5.0f, 1e-4f);
    EXPECT_NEAR(Vector3Extensions::SignedDegreesAgainstDirection({0, 0, 1}, {1, 5, 0}, {0, 1, 0}), 90.0f, 1e-3f);
    // Only the part along the given direction is limited: x goes from 5 to 2 while y stays.
    ExpectNear(Vector3Extensions::ClampMagnitudeInDirection({5, 1, 0}, {1, 0, 0}, 2), {2, 1, 0});
    EXPECT_TRUE(Vector3Extensions::NearlyEqual({1, 1, 1}, {1.05f, 1, 1}, 0.1f));
    EXPECT_FALSE(Vector3Extensions::NearlyEqual({1, 1, 1}, {1.2f, 1, 1}, 0.1f));
    // cross(forward, up) points left, so a target on the right reads -1.
    EXPECT_FLOAT_EQ(Vector3Extensions::AngleDirection({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), -1.0f);
    EXPECT_FLOAT_EQ(Vector3Extensions::AngleDirection({0, 0, 1}, {0, 0, 5}, {0, 1, 0}), 0.0f);
    EXPECT_TRUE(Kelvo::Extensions::FloatExtensions::IsWhole(3.0f));
    // The lower bound itself does not count as between.
    EXPECT_FALSE(Kelvo::Extensions::FloatExtensions::IsBetween(1.0f, 1.0f, 2.0f));
    auto r = Kelvo::Extensions::Vector2Extensions::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0.0f, 1e-5f);
    EXPECT_NEAR(r.y, 1.0f, 1e-5f);
}

TEST(BoundsExtensions, EncapsulatesAndIntersectsLines) {
    using Kelvo::Extensions::BoundsExtensions;
    // No points at all must give a box of zero size.
    engine::Bounds none = BoundsExtensions::CreateEncapsulating(std::span<const Vector3>{});
    ExpectNear(none.Size(), Vector3::Zero());
    std::vector<Vector3> points{{0, 0, 0}, {2, 4, -2}};
    engine::Bounds b = BoundsExtensions::CreateEncapsulating(points);
    ExpectNear(b.Min(), {0, 0, -2});
    ExpectNear(b.Max(), {2, 4, 0});
    ExpectNear(BoundsExtensions::GetVertices(b)[0], b.Min());
    ExpectNear(BoundsExtensions::GetVertices(b)[7], b.Max());

    float in = 0, out = 0;
    engine::Bounds unit = BoundsExtensions::CreateMinMax({-1, -1, -1}, {1, 1, 1});
    // Starting at x = -5, the faces at -1 and 1 are 4 and 6 units away, so in and out are
    // distances and not fractions.
    EXPECT_TRUE(BoundsExtensions::IntersectRay(unit, Vector3(-5, 0, 0), Vector3(5, 0, 0), in, out));
    EXPECT_NEAR(in, 4.0f, 1e-5f);
    EXPECT_NEAR(out, 6.0f, 1e-5f);
    EXPECT_FALSE(BoundsExtensions::IntersectRay(unit, Vector3(-5, 3, 0), Vector3(5, 3, 0), in, out));
}

class TransformHelpersTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
};

TEST_F(TransformHelpersTest, FindChildThatContainsIgnoresCaseAndChecksTheParentFirst) {
    using Zubaris::Utilities::TransformExtensions;
    auto& root = engine::GameObject::Create("Hero");
    auto& arm = engine::GameObject::Create("Arm", &root.GetTransform());
    auto& gun = engine::GameObject::Create("BigGun", &arm.GetTransform());
    EXPECT_EQ(TransformExtensions::FindChildThatContains(root.GetTransform(), "gun"), &gun.GetTransform());
    EXPECT_EQ(TransformExtensions::FindChildThatContains(root.GetTransform(), "HERO"), &root.GetTransform());
    EXPECT_EQ(TransformExtensions::FindChildThatContains(root.GetTransform(), "leg"), nullptr);

    gun.SetTag("Weapon");
    auto& shield = engine::GameObject::Create("Shield", &root.GetTransform());
    shield.SetTag("Weapon");
    auto tagged = TransformExtensions::FindChildrenWithTag(root.GetTransform(), "Weapon");
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[0], &gun.GetTransform());  // depth first: the arm's child before the next child
    EXPECT_EQ(tagged[1], &shield.GetTransform());
    // Unlike the list search above, this one skips the gun, a grandchild, and returns the direct
    // child.
    EXPECT_EQ(TransformExtensions::FindChildWithTag(root.GetTransform(), "Weapon"), &shield.GetTransform());
}

TEST_F(TransformHelpersTest, TranslateSelfMovesTheParentButNotItsChildren) {
    auto& parent = engine::GameObject::Create("p");
    auto& child = engine::GameObject::Create("c", &parent.GetTransform());
    child.GetTransform().SetPosition({0, 0, 5});
    // The child keeps its world position, which means its local offset has to change to (-1, 0,
    // 5).
    Kelvo::Extensions::TransformExtensions::TranslateSelf(parent.GetTransform(), {1, 0, 0}, engine::Space::World);
    ExpectNear(parent.GetTransform().Position(), {1, 0, 0});
    ExpectNear(child.GetTransform().Position(), {0, 0, 5});

    // Clearing the local values puts the child exactly on its parent, now at (1, 0, 0).
    Zubaris::Utilities::TransformExtensions::Reset(child.GetTransform());
    ExpectNear(child.GetTransform().Position(), {1, 0, 0});
}
