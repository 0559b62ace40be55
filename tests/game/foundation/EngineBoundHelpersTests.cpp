/*
 * Runs small gameplay helpers against a live engine runtime: tweens, bobbing motion, animator
 * parameters, collider and rigidbody utilities, and camera visibility. A typical test builds
 * objects, sets public fields, then advances simulated time in fixed 1/60 s frames and reads the
 * result from a transform, an animator or a callback. The collider, rigidbody and visibility
 * checks step no frames, so those helpers have to work at once on the current state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/TweenHelpers.h"
#include "foundation/extensions/ColliderExtensions.h"
#include "foundation/extensions/RendererExtensions.h"
#include "foundation/extensions/RigidbodyExtensions.h"
#include "foundation/utilities/AnimationParameterHashPair.h"
#include "foundation/utilities/AnimatorParameterSetter.h"
#include "foundation/utilities/Yoyo.h"
#include "foundation/utilities/Yoyo3D.h"

using engine::Vector3;

// GoogleTest constructs a new fixture for each test, so each one gets its own runtime and no
// objects or running tweens carry over.
class EngineBoundHelpersTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
};

TEST_F(EngineBoundHelpersTest, NumberChangeTweenCountsToItsEnd) {
    std::vector<int> values;
    TweenHelpers::NumberChangeTween(0, 10, 0.5f, [&](int v) { values.push_back(v); });
    // 40 frames are about 0.67 s, longer than the 0.5 s tween, so the final callback falls inside
    // the window.
    runtime.StepFrames(40, 1.0f / 60.0f);
    // Fatal on purpose: back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 10);
    // Equal neighbours are allowed: about 30 frames share the 11 integers from 0 to 10, so a value
    // can be reported more than once.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
}

TEST_F(EngineBoundHelpersTest, YoyoBobsBelowItsStartAndReturnsThereWhenSwitchedOff) {
    auto& go = engine::GameObject::Create("Coin");
    go.GetTransform().SetLocalPosition({1, 2, 3});
    auto& yoyo = go.AddComponent<Zubaris::Utilities::Yoyo>();
    yoyo.distance = 0.5f;
    yoyo.time = 1.0f;
    runtime.StepFrames(30, 1.0f / 60.0f);  // half way down
    float y = go.GetTransform().LocalPosition().y;
    // Strict bounds on both sides: the object has left its start at 2 but has not reached the
    // bottom at 2 - 0.5 = 1.5.
    EXPECT_LT(y, 2.0f);
    EXPECT_GT(y, 1.5f);
    // Switched off and on mid-bob (as area streaming does): the start point does not creep.
    for (int toggle = 0; toggle < 3; ++toggle) {
        go.SetActive(false);
        // No frame runs between the switch-off and this check, so deactivation itself has to put
        // the object back at its start height.
        EXPECT_FLOAT_EQ(go.GetTransform().LocalPosition().y, 2.0f);
        go.SetActive(true);
        // Moves the object off its start again, so the next pass switches it off mid-bob and not
        // at rest.
        runtime.StepFrames(30, 1.0f / 60.0f);
    }
    // If activation captured a displaced position as the new start, this value would sink with
    // each toggle.
    EXPECT_FLOAT_EQ(yoyo.startPoint.y, 2.0f);
    runtime.StepFrames(60, 1.0f / 60.0f);  // at the bottom, then on its way back
    EXPECT_GE(go.GetTransform().LocalPosition().y, 1.5f - 1e-4f);
    EXPECT_FLOAT_EQ(go.GetTransform().LocalPosition().x, 1.0f);
}

TEST_F(EngineBoundHelpersTest, Yoyo3DMovesAlongItsOwnDirection) {
    auto& go = engine::GameObject::Create("Platform");
    go.GetTransform().SetEulerAngles({0, 90, 0});  // forward is +x
    auto& yoyo = go.AddComponent<Zubaris::Utilities::Yoyo3D>();
    // Configured while inactive, so that the type, distance and time are in place when the
    // component is activated.
    go.SetActive(false);
    yoyo.type = Zubaris::Utilities::Yoyo3D::Type::LocalDirectional;
    yoyo.distance = 2.0f;
    yoyo.time = 1.0f;
    yoyo.independentUpdate = false;
    go.SetActive(true);
    // 60 frames make up the full 1 s, so the platform should be at its whole distance: x = 2 with
    // z still 0. Movement along the world's forward axis would show up in z instead.
    runtime.StepFrames(60, 1.0f / 60.0f);
    Vector3 p = go.GetTransform().LocalPosition();
    EXPECT_NEAR(p.x, 2.0f, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
}

TEST_F(EngineBoundHelpersTest, AnimatorParametersByHashAndSetter) {
    Zubaris::Utilities::AnimationParameterHashPair pair("MovementSpeed");
    int hash = pair.Hash();
    EXPECT_EQ(hash, engine::Animator::StringToHash("MovementSpeed"));
    // The hash is kept from the first Hash() call, so a name changed after that has no effect on
    // it.
    pair.name = "Other";
    EXPECT_EQ(pair.Hash(), hash);  // computed once

    auto result = engine::AnimatorController::Parse(
        R"({"parameters": [{"name": "Offset", "type": "float", "default": 0}],
            "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true}]}]})",
        "prop.json");
    // The controller is handed to the animator next, so a failed parse has to end the test here.
    ASSERT_TRUE(result.Ok());
    auto& go = engine::GameObject::Create("Tree");
    auto& animator = go.AddComponent<engine::Animator>(result.controller);
    auto& setter = go.AddComponent<Zubaris::Utilities::AnimatorParameterSetter>();
    setter.key = "Offset";
    setter.randomValue = true;
    setter.valueRange = {0.25f, 0.75f};
    // The setter's fields are filled after AddComponent but before this first frame, which is when
    // the value is expected to reach the animator.
    runtime.Step();
    float v = animator.GetFloat("Offset");
    // The value is random, so only its range can be checked. The parameter's default of 0 lies
    // outside 0.25 to 0.75, so passing proves the setter wrote it.
    EXPECT_TRUE(v >= 0.25f && v <= 0.75f);
}

TEST_F(EngineBoundHelpersTest, ClosestPointOnAColliderAndBodyResets) {
    auto& go = engine::GameObject::Create("Rock");
    go.GetTransform().SetPosition({0, 0, 10});
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(2.0f);
    Vector3 p = Kelvo::Extensions::ColliderExtensions::GetClosestPoint(sphere, {0, 0, 0});
    // The centre is at z = 10 and the radius is 2, so the surface facing the origin is at z = 8.
    EXPECT_NEAR(p.z, 8.0f, 1e-3f);
    // From inside the shape the ray meets nothing: the collider's position.
    Vector3 inside = Kelvo::Extensions::ColliderExtensions::GetClosestPoint(sphere, {0, 0, 9.5f});
    EXPECT_NEAR(inside.z, 10.0f, 1e-3f);

    auto& body = engine::GameObject::Create("Crate").AddComponent<engine::Rigidbody>();
    body.SetVelocity({3, 0, 0});
    body.SetAngularVelocity({0, 1, 0});
    // The last argument decides how the body is left: true ends with it non-kinematic, while the
    // false passed to ResetForcesImmediate below ends with it kinematic.
    Kelvo::Extensions::RigidbodyExtensions::TeleportAndResetForcesImmediate(body, {5, 1, 0}, engine::Quaternion::Identity(), true);
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_EQ(body.Velocity(), Vector3::Zero());
    EXPECT_EQ(body.AngularVelocity(), Vector3::Zero());
    // The transform is read only after this call, which brings it in line with the body without a
    // physics step.
    Kelvo::Extensions::RigidbodyExtensions::UpdateTransform(body);
    EXPECT_EQ(body.GetTransform().Position(), Vector3(5, 1, 0));
    Kelvo::Extensions::RigidbodyExtensions::ResetForcesImmediate(body, false);
    EXPECT_TRUE(body.IsKinematic());
}

TEST_F(EngineBoundHelpersTest, RendererVisibilityFollowsTheCameraFrustum) {
    auto& camGo = engine::GameObject::Create("Camera");
    auto& camera = camGo.AddComponent<engine::Camera>();  // at the origin looking along +z
    auto& box = engine::GameObject::Create("Box");
    box.AddComponent<engine::MeshFilter>().SetMesh(engine::MeshPrimitives::Box());
    auto& renderer = box.AddComponent<engine::MeshRenderer>();
    box.GetTransform().SetPosition({0, 0, 10});
    EXPECT_TRUE(Kelvo::Extensions::RendererExtensions::IsVisibleFrom(renderer, camera));
    // The same box is mirrored behind the camera. Its distance is unchanged, so only the viewing
    // direction can alter the answer.
    box.GetTransform().SetPosition({0, 0, -10});
    EXPECT_FALSE(Kelvo::Extensions::RendererExtensions::IsVisibleFrom(renderer, camera));
}
