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

// Changes skip the children of a transform when none of them was read since they were last marked: every
// read order must still see every move.
TEST(Transform, ChildrenReadInAnyOrderSeeEveryMoveAbove) {
    Runtime runtime;
    auto& p = GameObject::Create("p").GetTransform();
    auto& c = GameObject::Create("c", &p).GetTransform();
    auto& g = GameObject::Create("g", &c).GetTransform();
    auto& sibling = GameObject::Create("s", &p).GetTransform();
    c.SetLocalPosition({1, 0, 0});
    g.SetLocalPosition({0, 1, 0});
    sibling.SetLocalPosition({0, 0, 1});
    p.SetPosition({10, 0, 0});
    p.SetPosition({20, 0, 0});  // nothing below read in between
    ExpectNear(g.Position(), {21, 1, 0});
    p.SetPosition({30, 0, 0});
    ExpectNear(sibling.Position(), {30, 0, 1});  // read first: the grandchild's branch stays unread
    uint32_t grandchildChanges = g.ChangeCount();
    p.SetPosition({40, 0, 0});
    EXPECT_EQ(g.ChangeCount(), grandchildChanges);  // still dirty from the move before: one step for both
    ExpectNear(g.Position(), {41, 1, 0});
    ExpectNear(sibling.Position(), {40, 0, 1});
    c.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    p.SetPosition({50, 0, 0});
    ExpectNear(c.Position(), {51, 0, 0});
    p.SetRotation(Quaternion::Euler(0, 90, 0));  // the child was read; the grandchild under it was not
    ExpectNear(g.Position(), {50, 1, -1});
    ExpectNear(sibling.Position(), {51, 0, 0});
    EXPECT_NE(g.ChangeCount(), grandchildChanges);
}

namespace {
// Counts what its transform tells it, and checks that the change it is told of is already counted.
struct CountingWatcher final : Transform::Watcher {
    void TransformMoved() override {
        ++told;
        EXPECT_NE(Watched()->ChangeCount(), seen);
        seen = Watched()->ChangeCount();
    }
    int told = 0;
    uint32_t seen = 0;
};
} // namespace

TEST(Transform, WatchersAreToldOfEveryChangeCountStepFromAnySource) {
    Runtime runtime;
    auto& top = GameObject::Create("top").GetTransform();
    auto& mid = GameObject::Create("mid", &top).GetTransform();
    auto& leaf = GameObject::Create("leaf", &mid).GetTransform();
    auto& elsewhere = GameObject::Create("elsewhere").GetTransform();
    leaf.Position();  // world values current: the next change is one step
    CountingWatcher w, second;
    w.seen = leaf.ChangeCount();
    leaf.AddWatcher(w);
    leaf.AddWatcher(second);
    struct Row {
        const char* what;
        void (*change)(Transform& top, Transform& mid, Transform& leaf, Transform& elsewhere);
        int told;  // how many more times the leaf's watchers hear of it
    } rows[] = {
        {"own move", [](Transform&, Transform&, Transform& l, Transform&) { l.SetLocalPosition({1, 0, 0}); }, 1},
        {"same pose again", [](Transform&, Transform&, Transform& l, Transform&) { l.SetLocalPosition({1, 0, 0}); }, 0},
        {"grandparent turn",
         [](Transform& t, Transform&, Transform&, Transform&) { t.SetRotation(Quaternion::Euler(0, 30, 0)); }, 1},
        {"parent scale", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalScale({2, 2, 2}); }, 1},
        {"unrelated move", [](Transform&, Transform&, Transform&, Transform& e) { e.SetPosition({5, 0, 0}); }, 0},
        {"re-parented", [](Transform&, Transform&, Transform& l, Transform& e) { l.SetParent(&e, true); }, 1},
        {"new parent moves", [](Transform&, Transform&, Transform&, Transform& e) { e.SetPosition({6, 0, 0}); }, 1},
        {"old parent moves", [](Transform& t, Transform&, Transform&, Transform&) { t.SetPosition({0, 0, 9}); }, 0},
    };
    int expected = 0;
    for (const Row& r : rows) {
        r.change(top, mid, leaf, elsewhere);
        expected += r.told;
        EXPECT_EQ(w.told, expected) << r.what;
        EXPECT_EQ(second.told, expected) << r.what;
        leaf.Position();
    }
    // Two moves before anything reads the pose: the change count steps on both, and so do the watchers.
    leaf.SetLocalPosition({2, 0, 0});
    leaf.SetLocalPosition({3, 0, 0});
    EXPECT_EQ(w.told, expected + 2);

    leaf.RemoveWatcher(second);
    EXPECT_EQ(second.Watched(), nullptr);
    elsewhere.RemoveWatcher(w);  // not its watcher: nothing happens
    EXPECT_EQ(w.Watched(), &leaf);
    leaf.SetLocalPosition({4, 0, 0});
    EXPECT_EQ(w.told, expected + 3);
    EXPECT_EQ(second.told, expected + 2);
    // Watching another transform moves the watcher over; a destroyed transform lets go of its watchers.
    w.seen = mid.ChangeCount();
    mid.AddWatcher(w);
    leaf.SetLocalPosition({5, 0, 0});
    EXPECT_EQ(w.told, expected + 3);
    second.seen = leaf.ChangeCount();
    leaf.AddWatcher(second);
    GameObject::Destroy(&leaf.GetGameObject());
    runtime.StepFrames(1);
    EXPECT_EQ(second.Watched(), nullptr);
    EXPECT_EQ(w.Watched(), &mid);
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
