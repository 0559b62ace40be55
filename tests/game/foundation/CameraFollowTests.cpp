// The camera rig: following the squad, pans that run on real time while the game is all but stopped, mode
// changes and the shipped tuning.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/CameraFollow.h"
#include "foundation/GameManager.h"
#include "heroes/CharacterControlInputManager.h"
#include "heroes/HeroesScene.h"
#include "support/ContentFiles.h"

namespace {

using Zubaris::Utilities::CameraFollow;
using Zubaris::Utilities::FollowData;
using Zubaris::Utilities::PanToObjectData;
using Zubaris::Utilities::TransformData;
using engine::Vector3;

// Sets up a settled rig on the squad, a point of interest to pan to, and an input manager that
// shows whether the player may steer. SetUp() already runs one frame, so tests start from the
// follow position.
class CameraFollowTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    engine::Transform* squad = nullptr;
    engine::Transform* poi = nullptr;
    CameraFollow* rig = nullptr;
    engine::Camera* camera = nullptr;
    CharacterControlInputManager* input = nullptr;

    // The squad starts at the origin, so this offset is also the camera's settled world position
    // and tests compare against it directly.
    const Vector3 followOffset{0, 10, -8};
    const Vector3 followAngles{50, 0, 0};

    void SetUp() override {
        squad = &engine::GameObject::Create("MidPoint").GetTransform();
        poi = &engine::GameObject::Create("PointOfInterest").GetTransform();
        // 50 units from the origin (30, 40, 50), so a camera at the pan point cannot be mistaken
        // for one at home.
        poi->SetPosition({30, 0, 40});
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        rig = &cameraObject.AddComponent<CameraFollow>();
        FollowData data;
        data.followOffset = TransformData(followOffset, followAngles);
        data.fov = 50;
        rig->followDatas = {data};
        rig->SetTarget(squad, true);
        runtime.Step();  // the rig's first frame
        // The game root, only for its gameplay switch (inactive: its start-up does not run).
        engine::GameObject& root = engine::GameObject::Create("GameManager", false);
        input = &engine::GameObject::Create("Joystick").AddComponent<CharacterControlInputManager>();
        HeroesScene::ConnectInput(root.AddComponent<GameManager>(), *input);
    }
    Vector3 CameraPosition() const { return camera->GetTransform().Position(); }
    // The field of view of 35 differs from the follow value of 50, which lets a test tell from the
    // camera which view is in force. No offset of its own is set, so the pan uses the follow
    // offset.
    PanToObjectData Pan(float seconds) const {
        PanToObjectData pan;
        pan.targetTransform = poi;
        pan.fov = 35;
        // This is the length of the pan in seconds: with 2 it still holds at 1.84 s and is over at
        // 2.04 s.
        pan.panTimer.frequency = seconds;
        return pan;
    }
    // Steps in sixtieths of a second of real time, which the time scale does not shrink.
    void Real(float seconds) { runtime.StepSeconds(seconds, 1.0f / 60.0f); }
};

TEST_F(CameraFollowTest, SettledItSitsExactlyOnTheFollowPosition) {
    EXPECT_EQ(CameraPosition(), followOffset);
    // One frame is enough and the comparison is exact, so following adds no lag: (3, 0, 4) + (0,
    // 10, -8) = (3, 10, -4).
    squad->SetPosition({3, 0, 4});
    runtime.Step();
    EXPECT_EQ(CameraPosition(), Vector3(3, 10, -4));
    EXPECT_NEAR(camera->GetTransform().EulerAngles().x, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 50.0f);
}

TEST_F(CameraFollowTest, APanAtTimeScaleTenThousandthRunsAndReturnsOnRealTime) {
    engine::Time::SetTimeScale(0.0001f);
    const double gameTime = engine::Time::TimeSinceStart();
    // The sequence's first part runs at once: input is already off on the next line, before any
    // frame is stepped.
    rig->StartRoutine(rig->StartPanSequence(Pan(2.0f), true));
    EXPECT_FALSE(input->CanGetInput());
    // (30, 0, 40) + (0, 10, -8) = (30, 10, 32).
    const Vector3 panPoint = poi->Position() + followOffset;  // the follow offset, shifted to the target
    Real(0.34f);
    EXPECT_LT(Vector3::Distance(CameraPosition(), panPoint), 0.01f);
    EXPECT_NEAR(camera->FieldOfView(), 35.0f, 0.01f);
    EXPECT_NEAR(camera->GetTransform().EulerAngles().x, 50.0f, 1e-3f);  // the follow angles are kept
    Real(1.5f);  // 1.84 s: holding
    EXPECT_LT(Vector3::Distance(CameraPosition(), panPoint), 0.01f);
    EXPECT_TRUE(rig->IsPanning());
    EXPECT_FALSE(input->CanGetInput());
    Real(0.2f);  // 2.04 s: the pan has ended, input is back, the camera is on its way home
    EXPECT_FALSE(rig->IsPanning());
    EXPECT_TRUE(input->CanGetInput());
    // Still more than a unit away, so the return is a movement and not a jump. Input does not wait
    // for it to finish.
    EXPECT_GT(Vector3::Distance(CameraPosition(), followOffset), 1.0f);
    Real(0.5f);  // 2.54 s
    EXPECT_LT(Vector3::Distance(CameraPosition(), followOffset), 0.01f);
    EXPECT_NEAR(camera->FieldOfView(), 50.0f, 0.01f);
    // 2.54 s of real time at a scale of 0.0001 is about 0.00025 s of game time.
    EXPECT_LT(engine::Time::TimeSinceStart() - gameTime, 0.001);  // the game itself hardly moved
    // The scale is set through a static call, so it is put back here and not left for whatever
    // runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(CameraFollowTest, APanWithItsOwnOffsetTakesItsAnglesAndFollowsAMovingTarget) {
    PanToObjectData pan = Pan(5.0f);
    // With this flag the pan's own offset replaces the follow offset for both position and angles,
    // giving (30, 4, 36) and a yaw of 90.
    pan.changeTransformOffset = true;
    pan.offsetToTarget = TransformData({0, 4, -4}, {30, 90, 0});
    rig->PanToObject(pan, false);
    Real(0.4f);
    EXPECT_LT(Vector3::Distance(CameraPosition(), poi->Position() + Vector3(0, 4, -4)), 0.01f);
    EXPECT_NEAR(camera->GetTransform().EulerAngles().y, 90.0f, 0.01f);
    // At 0.4 s of 5 the pan is holding. The target's move must show after a single frame, at (35,
    // 4, 36).
    poi->SetPosition({35, 0, 40});
    runtime.Step();
    EXPECT_LT(Vector3::Distance(CameraPosition(), poi->Position() + Vector3(0, 4, -4)), 0.01f);
}

TEST_F(CameraFollowTest, ChangingToTheCurrentModeChangesNothing) {
    rig->ChangeCameraMode(CameraFollow::CameraMode::FollowMidPoint, 1.0f);
    // A lerpT of 1 or more means the blend is finished. Restarting a one-second blend for the mode
    // already in force would drop it below 1.
    EXPECT_GE(rig->lerpT, 1.0f);
    rig->ChangeCameraMode(CameraFollow::CameraMode::DontFollow, 1.0f);
    squad->SetPosition({10, 0, 0});
    Real(0.5f);
    EXPECT_EQ(CameraPosition(), followOffset);  // frozen where it was
}

TEST_F(CameraFollowTest, TheLeanFollowsTheHeadingAndNeverPassesItsMultiplier) {
    // Edited in place after the rig's first frame, so the rig has to read its follow data again
    // while running.
    rig->followDatas[0].leanDirection = {1, 0, 0};
    rig->followDatas[0].leanMultiplier = 2.0f;
    squad->SetEulerAngles({0, 90, 0});  // facing +x: full lean
    runtime.Step(1.0f / 30.0f);
    EXPECT_NEAR(rig->RightLean(), 2.0f / 15.0f, 1e-4f);  // a fifteenth of the gap at 30 frames a second
    Real(10.0f);
    EXPECT_NEAR(rig->RightLean(), 2.0f, 1e-3f);
    // The near check above would let a small overshoot pass; this one does not.
    EXPECT_LE(rig->RightLean(), 2.0f);
    // The squad is at x = 0, so the camera's x is the lean alone.
    EXPECT_NEAR(CameraPosition().x, 2.0f, 1e-3f);
}

TEST(CameraFollowSettings, TheShippedTuningLoadsAndAnglesOutsideATurnAreRefused) {
    engine::OrderedJson camera = testsupport::ShippedContent(CameraFollow::DefaultFile);
    ASSERT_TRUE(camera.is_object());
    Zubaris::Utilities::CameraFollowSettings settings;
    std::vector<std::string> errors;
    EXPECT_TRUE(CameraFollow::ReadSettings(camera, "camera.json", settings, errors))
        << testsupport::JoinedErrors(errors);
    // A negative angle is refused, not wrapped into a turn.
    camera["followMidPoint"]["followOffset"]["eulerAngles"] = {-30, 0, 0};
    errors.clear();
    EXPECT_FALSE(CameraFollow::ReadSettings(camera, "camera.json", settings, errors));
    // front() on an empty vector is undefined, so the test stops here if no error was given.
    ASSERT_FALSE(errors.empty());
    // The message must lead a content editor to the file and the dotted path of the bad value.
    EXPECT_NE(errors.front().find("camera.json: followMidPoint.followOffset.eulerAngles"), std::string::npos) << errors.front();
}

} // namespace
