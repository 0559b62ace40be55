/*
 * Steps a Runtime frame by frame and checks what depends on its clock: a delayed call, a scale
 * that swings back and forth, and a wait that a touch can cut short. The Helper behind the delayed
 * call is a single shared object, which also turns build list entries into plain scene names.
 * Frame counts are chosen to land on either side of each deadline.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "foundation/utilities/Helper.h"
#include "foundation/utilities/SkippableWaitForSeconds.h"
#include "foundation/utilities/YoyoScale.h"

using namespace Zubaris::Utilities;

class ValueComponentsTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
};

TEST_F(ValueComponentsTest, HelperIsMadeOnceAndInvokesAfterGameTime) {
    Helper& helper = Helper::Instance();
    EXPECT_EQ(helper.GetGameObject().Name(), "Helper");
    EXPECT_EQ(&Helper::Instance(), &helper);
    int calls = 0;
    helper.Invoker([&] { ++calls; }, 0.5f);
    // 20 frames are 0.33 s, short of 0.5 s, and 40 are 0.67 s, past it. The 60 after that would
    // reveal a repeated call.
    runtime.StepFrames(20, 1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
    runtime.StepFrames(20, 1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    runtime.StepFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    runtime.Quit();
    EXPECT_TRUE(helper.isApplicationQuitting);
}

TEST_F(ValueComponentsTest, SceneNamesLoseFolderAndExtension) {
    engine::SceneManager::Get().SetBuildList({{"Scenes/Boot.scene", [] {}}, {"Game", [] {}}});
    EXPECT_EQ(Helper::GetSceneName(0), "Boot");
    EXPECT_EQ(Helper::GetSceneName(1), "Game");
    EXPECT_EQ(Helper::GetSceneName(5), "");
}

TEST_F(ValueComponentsTest, YoyoScaleBreathesBetweenItsEnds) {
    auto& go = engine::GameObject::Create("Pickup");
    auto& yoyo = go.AddComponent<YoyoScale>();
    yoyo.scaleLerper.Set({1, 1, 1}, {2, 2, 2}, 0);
    // At speed 2 the way from 1 to 2 takes 0.5 s, so 0.25 s gives 1.5, and at 0.75 s the scale is
    // on its way back.
    yoyo.scaleLerper.speed = 2;
    yoyo.scaleLerper.loopType = LerperBase::LoopType::Yoyo;
    runtime.StepFrames(15, 1.0f / 60.0f);  // 0.25 s: halfway
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 1.5f, 0.05f);
    runtime.StepFrames(30, 1.0f / 60.0f);  // past the end and back towards the start
    EXPECT_LT(go.GetTransform().LocalScale().x, 2.0f);
    EXPECT_EQ(yoyo.scaleLerper.Direction(), -1);
}

namespace {
// Gives the test a routine that suspends on a wait and records its end. Run() reads the wait
// member when it executes, so set it before StartRoutine(); sharing ownership lets the test ask
// IsSkipped() afterwards.
class Waiter : public engine::Component {
public:
    std::shared_ptr<SkippableWaitForSeconds> wait;
    bool done = false;
    float endedAt = -1;
    engine::Routine Run() {
        co_await engine::WaitCustom(wait);
        done = true;
        endedAt = engine::Time::TimeF();
    }
};
} // namespace

TEST_F(ValueComponentsTest, SkippableWaitEndsAfterItsTimeOrAtANewTouch) {
    bool touched = false;
    auto& waiter = engine::GameObject::Create("Waiter").AddComponent<Waiter>();
    waiter.wait = std::make_shared<SkippableWaitForSeconds>(3.0f, [&] { return touched; });
    waiter.StartRoutine(waiter.Run());
    runtime.StepFrames(11, 0.25f);  // 2.75 s
    EXPECT_FALSE(waiter.done);
    runtime.StepFrames(2, 0.25f);
    EXPECT_TRUE(waiter.done);
    EXPECT_FALSE(waiter.wait->IsSkipped());

    waiter.done = false;
    // A new wait object starts with its full 3 s and no skip recorded. The touch comes after 0.5
    // s, so ending by 0.75 s can't be due to time.
    waiter.wait = std::make_shared<SkippableWaitForSeconds>(3.0f, [&] { return touched; });
    waiter.StartRoutine(waiter.Run());
    runtime.StepFrames(2, 0.25f);
    touched = true;
    runtime.Step(0.25f);
    EXPECT_TRUE(waiter.done);
    EXPECT_TRUE(waiter.wait->IsSkipped());
}
