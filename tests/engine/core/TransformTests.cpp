#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Quaternion, PositiveYawTurnsForwardTowardsRightAndPitchTipsItDown) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    ExpectNear(Quaternion::LookRotation(Vector3::Right()) * Vector3::Forward(), Vector3::Right());
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Row {
        Vector3 in, out;
    } rows[] = {
        {{0, -90, 0}, {0, 270, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{-30, 0, 0}, {330, 0, 0}}, {{0, 370, 0}, {0, 10, 0}}};
    for (const Row& r : rows) ExpectNear(Quaternion::Euler(r.in).EulerAngles(), r.out, 1e-2f);
}

TEST(Quaternion, LerpTakesTheShorterWay) {
    Quaternion a = Quaternion::Euler(0, 350, 0), b = Quaternion::Euler(0, 10, 0);
    ExpectNear(Quaternion::Lerp(a, b, 0.5f).EulerAngles(), {0, 0, 0}, 1e-2f);
    ExpectNear(Quaternion::Slerp(a, b, 0.5f) * Vector3::Forward(), Vector3::Forward());
}

TEST(Transform, WorldPoseFollowsParentsAndSetParentKeepsOrResetsIt) {
    Runtime runtime;
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    child.GetTransform().SetPosition({10, 0, 1});
    child.GetTransform().SetParent(&parent.GetTransform(), true);
    ExpectNear(child.GetTransform().Position(), {10, 0, 1});
    ExpectNear(child.GetTransform().LocalPosition(), {-1, 0, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({10, 0, 1}), {-1, 0, 0});  // the inverse is now kept
    parent.GetTransform().Translate({0, 0, 1}, Space::Self);  // self forward is world +x
    ExpectNear(parent.GetTransform().Position(), {11, 0, 0});
    ExpectNear(child.GetTransform().Position(), {11, 0, 1});
    ExpectNear(parent.GetTransform().InverseTransformPoint(child.GetTransform().Position()), {-1, 0, 0});
    // A kept inverse follows a move of a parent further up, and world moves under it land where asked.
    auto& top = GameObject::Create("top");
    parent.GetTransform().SetParent(&top.GetTransform(), true);
    child.GetTransform().SetPositionAndRotation({11, 0, 2}, Quaternion::Identity());
    ExpectNear(child.GetTransform().LocalPosition(), {-2, 0, 0});
    top.GetTransform().SetPosition({0, 0, 5});
    ExpectNear(parent.GetTransform().InverseTransformPoint({11, 0, 7}), {-2, 0, 0});
    child.GetTransform().SetPosition({11, 0, 8});
    ExpectNear(child.GetTransform().LocalPosition(), {-3, 0, 0});
    child.GetTransform().SetParent(nullptr, false);
    ExpectNear(child.GetTransform().Position(), {-3, 0, 0});
}

TEST(Transform, SiblingOrderAndRefusedCycles) {
    Runtime runtime;
    auto& root = GameObject::Create("root");
    auto& a = GameObject::Create("a", &root.GetTransform());
    auto& b = GameObject::Create("b", &root.GetTransform());
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root.GetTransform().GetChild(0), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().SiblingIndex(), 1);
    root.GetTransform().SetParent(&a.GetTransform());
    EXPECT_EQ(root.GetTransform().Parent(), nullptr);
    EXPECT_EQ(root.GetTransform().Find("a"), &a.GetTransform());
}

TEST(Matrix4x4, InverseUndoesTRS) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({4, 5, 6})), {4, 5, 6});
}
