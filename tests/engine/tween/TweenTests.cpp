/*
 * Creates tweens on objects in a Runtime, steps frames and checks positions, callbacks and handle
 * state. A tween needs no further calls once created: the frames advance it, and the returned
 * handle only configures, ends or queries it. Times are chosen so that expected values can be
 * worked out by hand, with wide tolerances in mid-flight and mostly exact comparisons at the end.
 * Tests that change the time scale set it back to 1 before they finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The runtime is declared first because the object is created in it, and the transform reference
// depends on the object.
struct TweenTest : ::testing::Test {
    Runtime runtime;
    GameObject& go = GameObject::Create("mover");
    Transform& t = go.GetTransform();
    std::vector<std::string> log;

    // Frames of 1/60 s until `seconds` of real time have passed.
    void Run(float seconds) { runtime.StepSeconds(seconds, Frame); }
};

// Seen by LateUpdate: whether a tween has moved yet in this frame.
class LateReader : public Component {
public:
    // Has to be set before the first frame, since LateUpdate uses it without a check.
    Transform* watched = nullptr;
    std::vector<float> seen;

protected:
    void LateUpdate() override { seen.push_back(watched->Position().x); }
};

} // namespace

TEST_F(TweenTest, MoveReachesItsEndAtItsDurationWithTheDefaultEase) {
    int completes = 0;
    Tween tw = Tweens::Move(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    Run(0.5f);
    // The default ease is OutQuad: three quarters of the way at half time.
    EXPECT_NEAR(t.Position().x, 7.5f, 0.05f);
    EXPECT_TRUE(tw.IsActive());
    // Lands exactly on the end value, not merely close to it, and the handle goes inactive in that
    // same run.
    Run(0.5f);
    EXPECT_EQ(t.Position(), Vector3(10, 0, 0));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());
    Run(0.5f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, UnscaledTweensKeepRealTimeUnderAPausingTimeScale) {
    // Small but not zero: in the 1.05 s of this test, scaled time advances by about 0.0001 s.
    Time::SetTimeScale(0.0001f);
    GameObject& other = GameObject::Create("scaled");
    Tween unscaled = Tweens::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::Move(other.GetTransform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    bool called = false;
    Tweens::DelayedCall(0.5f, [&] { called = true; });  // real time by default
    Run(0.25f);
    EXPECT_NEAR(t.Position().x, 0.25f, 0.02f);
    EXPECT_FALSE(called);
    Run(0.3f);
    EXPECT_TRUE(called);
    Run(0.5f);
    EXPECT_EQ(t.Position().x, 1.0f);
    EXPECT_FALSE(unscaled.IsActive());
    // The scaled tween has seen about a ten-thousandth of a second.
    EXPECT_LT(other.GetTransform().Position().x, 0.001f);
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, ZeroLengthTweensCompleteOnTheirFirstUpdateEvenWhenTimeStands) {
    Time::SetTimeScale(0.0f);
    int completes = 0;
    Tweens::Scale(t, 2.0f, 0.0f).OnComplete([&] { ++completes; });
    // A loop without length would never use up any time, so an endless one has to finish after one
    // update. It counts as a single completion.
    Tweens::Move(t, {0, 3, 0}, 0.0f).SetLoops(-1).OnComplete([&] { ++completes; });  // endless nothing
    runtime.Step(Frame);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(t.Position().y, 3.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsWhileKillWithCompleteAndCompleteJumpToTheEnd) {
    struct Case {
        const char* name;
        int how;  // 0 Kill(), 1 Kill(true), 2 Complete()
        bool reachesEnd;
    };
    for (Case c : {Case{"kill", 0, false}, Case{"kill-complete", 1, true}, Case{"complete", 2, true}}) {
        SCOPED_TRACE(c.name);
        t.SetPosition({0, 0, 0});
        std::vector<std::string> calls;
        Tween tw = Tweens::Move(t, {4, 0, 0}, 1.0f)
                       .OnComplete([&] { calls.push_back("complete"); })
                       .OnKill([&] { calls.push_back("kill"); });
        Run(0.5f);
        // Read from the object and not calculated, because Kill must leave exactly the position
        // reached so far.
        float midway = t.Position().x;
        if (c.how == 0) tw.Kill();
        else if (c.how == 1) tw.Kill(true);
        else tw.Complete();
        EXPECT_FALSE(tw.IsActive());
        EXPECT_EQ(t.Position().x, c.reachesEnd ? 4.0f : midway);
        // Both ways of reaching the end call the completion callback first and the kill callback
        // second.
        EXPECT_EQ(calls, c.reachesEnd ? (std::vector<std::string>{"complete", "kill"}) : (std::vector<std::string>{"kill"}));
        Run(0.6f);
        EXPECT_EQ(t.Position().x, c.reachesEnd ? 4.0f : midway);
        // A dead handle is harmless.
        tw.SetEase(Ease::Linear).OnComplete([&] { calls.push_back("late"); }).Kill(true);
        EXPECT_EQ(calls.size(), c.reachesEnd ? 2u : 1u);
    }
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    int steps = 0;
    // Each loop adds another 2 units. After 2.5 s that is two full loops and half of the third, 4
    // + 1 = 5. Complete jumps to the end of the third loop, at 6, and reports that loop as a
    // finished step.
    Tween tw = Tweens::MoveX(t, 2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental)
                   .OnStepComplete([&] { ++steps; });
    Run(2.5f);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(t.Position().x, 5.0f, 0.05f);
    tw.Complete();
    EXPECT_EQ(t.Position().x, 6.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, LoopTypesRestartGoBackAndForthOrAddUp) {
    struct Case {
        LoopType type;
        int loops;
        float atHalfOfLastLoop;
        float atEnd;
    };
    // With 0.5 s a loop, the incremental case is first read at 1.25 s: two finished loops give 2
    // and half of the third 0.5 more, so 2.5. Yoyo is read at 0.75 s, halfway back.
    const Case cases[] = {
        {LoopType::Restart, 3, 0.5f, 1.0f},
        {LoopType::Yoyo, 2, 0.5f, 0.0f},  // there and back ends at the start
        {LoopType::Incremental, 3, 2.5f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The cases share one object, and each tween starts from where it finds it.
        t.SetPosition({0, 0, 0});
        Tweens::MoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Run(0.5f * (c.loops - 1) + 0.25f);
        EXPECT_NEAR(t.Position().x, c.atHalfOfLastLoop, 0.04f);
        Run(0.5f);
        EXPECT_NEAR(t.Position().x, c.atEnd, 1e-5f);
    }
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenTheTweenStarts) {
    int starts = 0;
    Tweens::MoveX(t, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    Run(0.25f);
    t.SetPosition({6, 0, 0});  // moved by something else during the delay
    // The extra half frame makes sure that the run gets past the end of the delay despite
    // rounding.
    Run(0.25f + Frame / 2);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(t.Position().x, 6.0f, 0.1f);
    // From 6 to 10 in one second is 8 at half time. Had the start been read when the tween was
    // made, it would be about 5.
    Run(0.5f);
    EXPECT_NEAR(t.Position().x, 8.0f, 0.1f);
}

TEST_F(TweenTest, NormalTweensRunBeforeLateUpdateAndLateOnesAfterIt) {
    auto& reader = go.AddComponent<LateReader>();
    reader.watched = &t;
    GameObject& late = GameObject::Create("late");
    auto& lateReader = late.AddComponent<LateReader>();
    lateReader.watched = &late.GetTransform();
    Tweens::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveX(late.GetTransform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
    // A single frame. The normal tween has already moved when LateUpdate looks, while the late one
    // still shows 0 there and reaches 0.1 before Step returns.
    runtime.Step(0.1f);
    EXPECT_NEAR(reader.seen.back(), 0.1f, 1e-5f);
    EXPECT_EQ(lateReader.seen.back(), 0.0f);
    EXPECT_NEAR(late.GetTransform().Position().x, 0.1f, 1e-5f);
}

TEST_F(TweenTest, FixedTweensAdvanceByTheFixedStep) {
    Tweens::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    runtime.Step(0.05f);  // two fixed steps of 0.02
    // The remaining 0.01 s is less than a fixed step and does not move the tween.
    EXPECT_NEAR(t.Position().x, 0.04f, 1e-5f);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutTouchingIt) {
    int kills = 0;
    int completes = 0;
    Tween tw = Tweens::Move(t, {5, 0, 0}, 1.0f).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
    Run(0.2f);
    // From here on the fixture's references to the object and its transform dangle, so nothing
    // below may use them.
    GameObject::Destroy(&go);
    Run(1.5f);  // would write to freed memory if it lived on (the sanitizers watch this)
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetEndsEveryTweenOfItAndOnlyThose) {
    GameObject& other = GameObject::Create("other");
    Tweens::Move(t, {1, 0, 0}, 1.0f);
    Tweens::Scale(t, 2.0f, 1.0f);
    Tween kept = Tweens::Move(other.GetTransform(), {1, 0, 0}, 1.0f);
    int id = 0;
    float value = 0.0f;
    // A virtual tween moves no object, so it is given a target by hand. The int serves only as an
    // address to find the tween by; its value is not used.
    Tween byId = Tweens::Virtual(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetTarget(&id);
    Run(0.1f);
    EXPECT_TRUE(Tweens::IsTweening(&t));
    EXPECT_TRUE(Tweens::IsTweening(&go));
    // Killing by the object reaches the tweens of its transform.
    EXPECT_EQ(Tweens::Kill(&go), 2);
    EXPECT_FALSE(Tweens::IsTweening(&t));
    EXPECT_TRUE(kept.IsActive());
    // The cast treats the address as a plain target pointer and not as an object. With true the
    // tween is completed first, which is why the value reads 1.
    EXPECT_EQ(Tweens::Kill(static_cast<const void*>(&id), true), 1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(byId.IsActive());
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenTest, AxisMovesLeaveTheOtherAxesToOtherTweens) {
    Tweens::MoveX(t, 2.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveY(t, -4.0f, 1.0f).SetEase(Ease::Linear);
    // Three tweens write to one transform at the same time. Each must leave the other two axes
    // alone, or the last one to run would undo the rest.
    Tweens::LocalMoveZ(t, 1.0f, 1.0f).SetRelative();
    Run(1.0f);
    EXPECT_EQ(t.Position(), Vector3(2, -4, 1));
}

TEST_F(TweenTest, RotationsTurnTheShortWayOrBeyond360) {
    // Fast: 270 degrees of yaw is reached by turning -90.
    Tweens::Rotate(t, {0, 270, 0}, 1.0f, RotateMode::Fast).SetEase(Ease::Linear);
    // Half of -90 is -45, which reads as 315.
    Run(0.5f);
    EXPECT_NEAR(t.EulerAngles().y, 315.0f, 1.0f);
    Run(0.6f);
    EXPECT_NEAR(t.EulerAngles().y, 270.0f, 0.01f);

    // FastBeyond360 to 1080 and a relative turn by 1000 count every degree.
    struct Case {
        const char* name;
        bool relative;
        float end;
        float turned;
    };
    for (Case c : {Case{"beyond360", false, 1080.0f, 1080.0f}, Case{"relative", true, 1000.0f, 1000.0f}}) {
        SCOPED_TRACE(c.name);
        t.SetRotation(Quaternion::Identity());
        Tweens::Rotate(t, {0, c.end, 0}, 2.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetRelative(c.relative);
        float turned = 0.0f;
        float last = t.EulerAngles().y;
        // 130 frames are about 2.17 s, enough to cover the two seconds of the tween.
        for (int i = 0; i < 130; ++i) {
            runtime.Step(Frame);
            float now = t.EulerAngles().y;
            // Euler angles wrap at 360, so whole turns can only be counted by adding up the
            // differences. DeltaAngle gives the shortest one, which is right as long as a frame
            // turns less than 180 degrees; here it is about 9.
            turned += Mathf::DeltaAngle(last, now);
            last = now;
        }
        EXPECT_NEAR(turned, c.turned, 0.5f);
    }
}

TEST_F(TweenTest, AxisAddRotationsTurnAboutLocalOrWorldAxes) {
    t.SetRotation(Quaternion::Euler(90, 0, 0));  // forward now points down
    Tweens::Rotate(t, {0, 0, 90}, 0.5f, RotateMode::LocalAxisAdd);
    GameObject& other = GameObject::Create("world");
    Transform& w = other.GetTransform();
    w.SetRotation(Quaternion::Euler(90, 0, 0));
    Tweens::Rotate(w, {0, 90, 0}, 0.5f, RotateMode::WorldAxisAdd);
    Run(0.6f);
    // A turn about a local axis is multiplied on the right of the starting rotation, one about a
    // world axis on the left. The objects start tilted because without a tilt both orders would
    // give the same result.
    EXPECT_EQ(t.Rotation(), Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(w.Rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0));
}

TEST_F(TweenTest, IncrementalEndlessSpinKeepsTurning) {
    // 300 degrees is not a whole turn, so restarting a loop at its beginning would make the object
    // jump. Incremental loops begin where the last one ended.
    Tweens::Rotate(t, {0, 300, 0}, 0.1f, RotateMode::FastBeyond360).SetRelative().SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    float turned = 0.0f;
    float last = 0.0f;
    for (int i = 0; i < 120; ++i) {  // 2 s: 6000 degrees
        runtime.Step(Frame);
        float now = t.EulerAngles().y;
        turned += Mathf::DeltaAngle(last, now);
        last = now;
    }
    // 50 degrees a frame: each frame's turn reads as a short, forward turn.
    EXPECT_NEAR(turned, 6000.0f, 1.0f);
}

TEST_F(TweenTest, LookAtEndsFacingThePoint) {
    t.SetPosition({1, 0, 1});
    // The point lies straight along negative z from the object, so the forward axis has to come
    // out as exactly that direction.
    Tweens::LookAt(t, {1, 0, -5}, 0.15f);
    Run(0.2f);
    EXPECT_EQ(t.Forward(), Vector3(0, 0, -1));
}

TEST_F(TweenTest, PunchSwingsAndEndsWhereItStarted) {
    struct Case {
        float elasticity;
        bool goesBehind;
    };
    // Full elasticity swings past the starting point to the other side, while zero elasticity
    // stays on the side of the punch.
    for (Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        t.SetLocalPosition({1, 1, 1});
        Tweens::PunchPosition(t, {0, 0, 2}, 0.2f, 2, c.elasticity);
        // Both extremes are measured from the starting z of 1, so a negative value means behind
        // the start.
        float most = 0.0f;
        float least = 0.0f;
        // 15 frames are 0.25 s, a little more than the punch lasts, so the object is back at rest
        // afterwards.
        for (int i = 0; i < 15; ++i) {
            runtime.Step(Frame);
            most = std::fmax(most, t.LocalPosition().z - 1.0f);
            least = std::fmin(least, t.LocalPosition().z - 1.0f);
        }
        EXPECT_GT(most, 0.5f);
        // Compares two booleans, so one line demands the swing behind in one case and forbids it
        // in the other.
        EXPECT_EQ(least < -0.05f, c.goesBehind);
        EXPECT_EQ(t.LocalPosition(), Vector3(1, 1, 1));
    }
    Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.3f, 4, 0.5f);
    Run(0.4f);
    EXPECT_EQ(t.LocalScale(), Vector3::One());
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    // Records a position per frame for 35 frames, about 0.58 s. The shake lasts 0.5 s, so the last
    // sample is taken after it has ended.
    auto shake = [&] {
        t.SetLocalPosition({0, 2, 0});
        Tweens::ShakePosition(t, 0.5f, {1, 0, 1}, 20);
        std::vector<Vector3> seen;
        for (int i = 0; i < 35; ++i) {
            runtime.Step(Frame);
            seen.push_back(t.LocalPosition());
        }
        return seen;
    };
    Random::InitState(7);
    std::vector<Vector3> first = shake();
    float most = 0.0f;
    for (const Vector3& p : first) {
        EXPECT_LE(std::fabs(p.x), 1.0f + 1e-5f);
        EXPECT_EQ(p.y, 2.0f);  // no strength on y
        // Keeps the largest movement seen, because a shake that never moved would pass the upper
        // limit too.
        most = std::fmax(most, std::fabs(p.x) + std::fabs(p.z));
    }
    EXPECT_GT(most, 0.2f);
    EXPECT_EQ(first.back(), Vector3(0, 2, 0));
    // The same seed and the same starting position must give the same positions frame by frame, so
    // the lists are compared without a tolerance.
    Random::InitState(7);
    EXPECT_EQ(shake(), first);  // a seeded game shakes the same way
}

TEST_F(TweenTest, JumpHopsTheGivenTimesAndLands) {
    t.SetPosition({0, 1, 0});
    // Two hops in one second take 0.5 s each. At 0.25 s the object is at the top of the first, 1 +
    // 2 = 3 high, and a quarter of the way along x.
    Tweens::Jump(t, {4, 1, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_NEAR(t.Position().y, 3.0f, 0.02f);  // top of the first hop
    EXPECT_NEAR(t.Position().x, 1.0f, 0.02f);
    Run(0.25f);
    EXPECT_NEAR(t.Position().y, 1.0f, 0.02f);  // down between the hops
    Run(0.55f);
    EXPECT_EQ(t.Position(), Vector3(4, 1, 0));
}

TEST_F(TweenTest, PathsPassEveryWaypointAtEvenSpeedAndLookAlongThePath) {
    // Linear: two stretches of 4 and 4; half time is the corner.
    Tweens::Path(t, {{4, 0, 0}, {4, 0, 4}}, 2.0f, PathType::Linear).SetEase(Ease::Linear).SetLookAt(0.05f);
    // 8 units in 2 s make 4 units a second, so after half a second x is 2.
    Run(0.5f);
    EXPECT_NEAR(t.Position().x, 2.0f, 0.05f);
    EXPECT_EQ(t.Forward(), Vector3(1, 0, 0));
    Run(0.5f);
    EXPECT_NEAR(t.Position().x, 4.0f, 0.05f);
    Run(0.5f);
    EXPECT_EQ(t.Forward(), Vector3(0, 0, 1));
    Run(0.6f);
    EXPECT_EQ(t.Position(), Vector3(4, 0, 4));

    // Catmull-Rom passes through its points, in full 3D.
    t.SetPosition({0, 0, 0});
    std::vector<Vector3> points{{2, 1, 0}, {4, 0, 2}, {6, 2, 2}};
    std::vector<Vector3> seen;
    Tweens::Path(t, points, 1.0f, PathType::CatmullRom, PathMode::Full3D, 10).SetEase(Ease::Linear)
        .OnUpdate([&] { seen.push_back(t.Position()); });
    Run(1.1f);
    for (const Vector3& p : points) {
        float nearest = 1e9f;
        for (const Vector3& s : seen) nearest = std::fmin(nearest, Vector3::Distance(s, p));
        // Frames fall between the waypoints, so the nearest sample is close but not equal. The
        // path is a little over 8 units long and takes 60 frames, about 0.14 units each.
        EXPECT_LT(nearest, 0.25f);
    }
    EXPECT_EQ(t.Position(), Vector3(6, 2, 2));
}

TEST_F(TweenTest, SpeedBasedTweensTakeTheirDurationFromTheDistance) {
    // With SetSpeedBased the 15 is a speed in units per second and not a duration: 30 units take 2
    // s.
    Tween tw = Tweens::Move(t, {30, 0, 0}, 15.0f).SetSpeedBased().SetEase(Ease::Linear);
    Run(1.0f);
    EXPECT_NEAR(t.Position().x, 15.0f, 0.3f);
    EXPECT_NEAR(tw.Duration(), 2.0f, 1e-5f);
    Run(1.1f);
    EXPECT_EQ(t.Position().x, 30.0f);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensSafely) {
    // A chain started from a completion, and a tween that kills itself from its own update.
    Tweens::Scale(t, 2.0f, 0.0f).OnComplete([&] {
        Tweens::MoveY(t, 5.0f, 0.1f).OnComplete([&] { log.push_back("chained"); });
    });
    // Declared before it is assigned so that the callback can capture it by reference. When the
    // first update runs, the handle already refers to the tween that is to be killed.
    Tween self;
    self = Tweens::MoveX(t, 1.0f, 1.0f).OnUpdate([&] { self.Kill(); });
    Run(0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"chained"});
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(t.Position().y, 5.0f);

    // Completing everything from inside a completion handler that completes everything.
    int completes = 0;
    // Whichever tween completes first calls KillAll(true), which completes the other, whose
    // handler calls it once more. A tween that is already completing must not be completed again,
    // or the count would pass 2 and the calls would never end.
    Tweens::MoveZ(t, 1.0f, 1.0f).OnComplete([&] { ++completes; Tweens::KillAll(true); });
    Tweens::ScaleX(t, 3.0f, 1.0f).OnComplete([&] { ++completes; Tweens::KillAll(true); });
    Run(0.1f);
    // The first completion handler ends the second tween, so the outer call counts only one.
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(t.Position().z, 1.0f);
    EXPECT_EQ(t.LocalScale().x, 3.0f);
    Run(0.1f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ARoutineCanWaitForATween) {
    // An empty component, needed because a routine is started on a component.
    struct Waiter : Component {};
    auto& waiter = go.AddComponent<Waiter>();
    Tween sink = Tweens::MoveY(t, -2.0f, 2.0f).SetRelative();
    // The tween handle is a by-value parameter and not a capture: a coroutine copies its
    // parameters into its own frame, while captures stay behind in the lambda object.
    auto routine = [](Tween tw, std::vector<std::string>& out) -> Routine {
        co_await tw.WaitForCompletion();
        out.push_back("sunk");
    };
    waiter.StartRoutine(routine(sink, log));
    Run(1.9f);
    EXPECT_TRUE(log.empty());
    Run(0.2f);
    EXPECT_EQ(log, std::vector<std::string>{"sunk"});
    EXPECT_EQ(t.Position().y, -2.0f);
}

TEST_F(TweenTest, ASceneLoadEndsTweensExceptThoseOfKeptObjects) {
    GameObject& kept = GameObject::Create("kept");
    GameObject::DontDestroyOnLoad(kept);
    Tween scene = Tweens::Move(t, {1, 0, 0}, 1.0f);
    // Has no target object, so nothing marks it as kept and it ends with the scene.
    Tween loose = Tweens::DelayedCall(1.0f, [] {});
    Tween persistent = Tweens::Move(kept.GetTransform(), {1, 0, 0}, 1.0f);
    // The handles are checked without a Step, so the tweens have to end during this call.
    runtime.NotifySceneUnloading();
    EXPECT_FALSE(scene.IsActive());
    EXPECT_FALSE(loose.IsActive());
    EXPECT_TRUE(persistent.IsActive());
}
