/*
 * Plays sequences frame by frame through a Runtime and checks the order of their callbacks, where
 * the objects end up and whether the handle is still active. Callbacks write short names into a
 * shared log, so comparing it with a list checks both which steps ran and in what order. Tweens
 * are created first and then handed to a sequence, which from then on drives them. A sequence has
 * to be put together before its first update, since it refuses steps once it has started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Member order matters: the runtime must exist before the object is created, and the object before
// its transform is taken.
struct SequenceTest : ::testing::Test {
    Runtime runtime;
    GameObject& go = GameObject::Create("card");
    Transform& t = go.GetTransform();
    std::vector<std::string> log;

    void Run(float seconds) { runtime.StepSeconds(seconds, Frame); }
    // Makes a callback that adds its name to the log. The text is captured by value, so the
    // callback keeps its own copy after Note returns.
    Tween::Callback Note(std::string text) {
        return [this, text] { log.push_back(text); };
    }
};

} // namespace

TEST_F(SequenceTest, PlaysAppendedJoinedAndInsertedStepsInTimelineOrder) {
    Sequence seq = Tweens::CreateSequence();
    // On the timeline the first move takes 0 to 0.5 and the second 0.5 to 1.0. Join starts the
    // scale together with the second move, so it ends at 0.75, before "b.end". The interval runs
    // to 1.5, where the callback sits. The inserted steps have times of their own, 0 and 0.1 to
    // 0.2, and do not lengthen the whole.
    seq.Append(Tweens::MoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear).OnStart(Note("a.start")).OnComplete(Note("a.end")))
        .Append(Tweens::MoveX(t, 0.0f, 0.5f).SetEase(Ease::Linear).OnStart(Note("b.start")).OnComplete(Note("b.end")))
        .Join(Tweens::ScaleY(t, 3.0f, 0.25f).OnComplete(Note("c.end")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("callback"))
        .InsertCallback(0.0f, Note("at0"))
        .Insert(0.1f, Tweens::Virtual(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete(Note("inserted.end")));
    seq.OnComplete(Note("seq.end"));
    EXPECT_NEAR(seq.Duration(), 1.5f, 1e-6f);
    Run(0.5f + Frame);
    // The second move starts from where the first left the object.
    EXPECT_NEAR(t.Position().x, 2.0f - 2.0f * Frame / 0.5f, 0.05f);
    Run(1.2f);
    // Steps at the same time run in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "at0", "inserted.end", "a.end", "b.start", "c.end", "b.end",
                                              "callback", "seq.end"}));
    EXPECT_EQ(t.Position().x, 0.0f);
    EXPECT_EQ(t.LocalScale().y, 3.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceEndsItsStepsWhileCompletingRunsThemOut) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        log.clear();
        // Both passes share the fixture, so the position and the log are reset for each.
        t.SetPosition({0, 0, 0});
        Tween first = Tweens::MoveX(t, 1.0f, 0.5f).OnComplete(Note("first"));
        Tween second = Tweens::MoveY(t, 1.0f, 0.5f).OnComplete(Note("second"));
        Sequence seq = Tweens::CreateSequence();
        seq.Append(first).Append(second).AppendCallback(Note("callback")).OnKill(Note("seq.kill"));
        // Halfway through the first move; the second has not started, which is why y is still 0
        // after a plain kill.
        Run(0.25f);
        // Nested steps are run through their sequence only.
        first.Kill();
        EXPECT_TRUE(first.IsActive());
        // With true, the rest of the timeline is run in order, including its callback, before the
        // kill callback. With false, only the sequence's own kill callback is heard.
        seq.Kill(complete);
        EXPECT_FALSE(first.IsActive());
        EXPECT_FALSE(second.IsActive());
        if (complete) {
            EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "callback", "seq.kill"}));
            EXPECT_EQ(t.Position(), Vector3(1, 1, 0));
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"seq.kill"}));
            EXPECT_EQ(t.Position().y, 0.0f);
        }
    }
}

TEST_F(SequenceTest, LoopsReplayTheTimelineAndYoyoRunsItBack) {
    Sequence seq = Tweens::CreateSequence();
    seq.Append(Tweens::Scale(t, 1.2f, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(t, 1.0f, 0.1f).SetEase(Ease::Linear))
        .AppendCallback(Note("beat"));
    // Three loops of 0.2 s end at 0.6 s, inside the 0.7 s run below, with one "beat" at the end of
    // each.
    seq.SetLoops(3).SetUpdate(true);
    Run(0.7f);
    EXPECT_EQ(log, (std::vector<std::string>{"beat", "beat", "beat"}));
    EXPECT_EQ(t.LocalScale(), Vector3::One());

    GameObject& other = GameObject::Create("yoyo");
    Sequence yoyo = Tweens::CreateSequence();
    yoyo.Append(Tweens::MoveX(other.GetTransform(), 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveY(other.GetTransform(), 1.0f, 0.5f).SetEase(Ease::Linear));
    yoyo.SetLoops(2, LoopType::Yoyo);
    // One pass lasts 1 s. At 1.5 s the way back has undone the move in y, its last step, but not
    // yet the one in x.
    Run(1.5f);
    EXPECT_NEAR(other.GetTransform().Position().x, 1.0f, 0.05f);
    EXPECT_NEAR(other.GetTransform().Position().y, 0.0f, 0.05f);
    Run(0.6f);
    EXPECT_EQ(other.GetTransform().Position(), Vector3(0, 0, 0));
}

TEST_F(SequenceTest, AnEaseAndADelayApplyToTheWholeTimeline) {
    Sequence seq = Tweens::CreateSequence();
    seq.Append(Tweens::MoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f));  // its place: 1.0 .. 1.5
    seq.SetEase(Ease::InQuad).SetDelay(0.5f);
    // The nested tween's delay counts towards the length, but the sequence's own delay does not:
    // 1.5, not 2.0.
    EXPECT_NEAR(seq.Duration(), 1.5f, 1e-6f);
    Run(0.45f);
    EXPECT_EQ(t.Position().x, 0.0f);
    // Half of the timeline with InQuad is a quarter of it: 0.375 s, so the first move is at 0.75.
    Run(0.8f);
    EXPECT_NEAR(t.Position().x, 0.75f, 0.05f);
    Run(1.6f);
    EXPECT_EQ(t.Position().x, 2.0f);
}

TEST_F(SequenceTest, ATimelineOfCallbacksOnlyCompletesAtOnce) {
    Sequence seq = Tweens::CreateSequence();
    seq.AppendCallback(Note("one")).AppendCallback(Note("two")).OnComplete(Note("done"));
    // A timeline without length needs no time to pass, so a step of zero seconds is enough.
    runtime.Step(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"one", "two", "done"}));
}

TEST_F(SequenceTest, RefusesStepsThatCannotBeNested) {
    Tween running = Tweens::MoveX(t, 1.0f, 1.0f);
    // The tween has to have had an update by now; one that has not started yet could still be
    // nested.
    Run(0.1f);
    Sequence seq = Tweens::CreateSequence();
    seq.Append(running);                        // already running on its own
    seq.Append(Tween());                        // no tween
    seq.Append(seq);                            // itself
    EXPECT_EQ(seq.Duration(), 0.0f);
    EXPECT_TRUE(running.IsPlaying());
    Run(0.1f);
    seq.AppendCallback(Note("late"));           // the sequence has started
    Run(0.1f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, ASequenceDiesWithTheTargetOfANestedTween) {
    GameObject& popup = GameObject::Create("popup");
    Transform* popupTransform = &popup.GetTransform();
    Sequence seq = Tweens::CreateSequence();
    seq.Append(Tweens::Scale(*popupTransform, 1.2f, 0.2f))
        .Append(Tweens::Move(t, {1, 0, 0}, 0.2f))
        .AppendCallback([&] { popupTransform->SetLocalScale(Vector3::One()); });  // would touch freed memory
    seq.OnComplete(Note("complete")).OnKill(Note("kill"));
    Run(0.1f);
    // The target goes away during the first step. The whole sequence ends silently, without its
    // complete or kill callback, and the move of the other, living object never begins.
    GameObject::Destroy(&popup);
    Run(0.5f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(t.Position().x, 0.0f);
}

TEST_F(SequenceTest, KillingATargetsTweensEndsTheSequencesThatMoveIt) {
    Sequence seq = Tweens::CreateSequence();
    seq.Append(Tweens::Scale(t, 1.2f, 0.1f)).Append(Tweens::Scale(t, 1.0f, 0.1f));
    seq.SetLoops(-1, LoopType::Yoyo);
    Run(0.05f);
    EXPECT_TRUE(Tweens::IsTweening(&t));
    // The sequence counts as one, however many nested tweens of the target it holds. The object is
    // given, although the tweens were made on its transform.
    EXPECT_EQ(Tweens::Kill(&go), 1);  // kill before restarting, as the menus do
    EXPECT_FALSE(seq.IsActive());
}
