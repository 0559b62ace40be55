#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// Attack: 1 s, events at 0.25 (start), 0.5 (a plain mid event) and 0.75 (closing, fireOnExit);
// back to Idle at its end. Skill (any state, trigger) interrupts it. Walk loops with two steps.
const char* const Controller = R"({
  "parameters": [
    {"name": "Attack", "type": "trigger"}, {"name": "Skill", "type": "trigger"},
    {"name": "Moving", "type": "bool"}, {"name": "WalkSpeed", "type": "float", "default": 1},
    {"name": "Combo", "type": "int", "default": 3}
  ],
  "layers": [{
    "name": "Base", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 2, "loop": true},
      {"name": "Walk", "length": 1, "loop": true, "speedParameter": "WalkSpeed", "events": [
        {"time": 0.25, "function": "Step", "string": "left"},
        {"time": 0.75, "function": "Step", "string": "right"}]},
      {"name": "Attack", "length": 1, "events": [
        {"time": 0.25, "function": "AttackStarted"},
        {"time": 0.5, "function": "Swing", "float": 0.5},
        {"time": 0.75, "function": "AttackCompleted", "fireOnExit": true}]},
      {"name": "Skill", "length": 0.5, "events": [{"time": 0.0, "function": "SkillFire", "int": 7}]}
    ],
    "transitions": [
      {"from": "*", "to": "Skill", "conditions": [{"parameter": "Skill", "mode": "if"}]},
      {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "if"}]},
      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Moving", "mode": "if"}]},
      {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Moving", "mode": "ifNot"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1},
      {"from": "Skill", "to": "Idle", "exitTime": 1}
    ]
  }, {
    "name": "Upper", "states": [{"name": "Rest", "length": 1, "loop": true}, {"name": "Wave", "length": 1}],
    "transitions": [{"from": "Wave", "to": "Rest", "exitTime": 1}]
  }]
})";

struct Delivered {
    std::string function;
    std::string text;
    float number;
    int whole;
    int64_t frame;
    bool operator==(const Delivered&) const = default;
};

struct AnimatorTest : ::testing::Test {
    Runtime runtime;
    GameObject& go = GameObject::Create("hero");
    std::shared_ptr<const AnimatorController> controller = Parse();
    Animator& animator = go.AddComponent<Animator>(controller);
    std::vector<Delivered> events;
    std::vector<std::string> warnings;
    int sink = Log::AddSink([this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });

    AnimatorTest() {
        for (const char* f : {"Step", "AttackStarted", "Swing", "AttackCompleted", "SkillFire"}) Listen(f);
    }
    ~AnimatorTest() override { Log::RemoveSink(sink); }

    static std::shared_ptr<const AnimatorController> Parse() {
        auto result = AnimatorController::Parse(Controller, "test.json");
        EXPECT_TRUE(result.Ok());
        return result.controller;
    }
    void Listen(const char* function) {
        animator.AddEventReceiver(function, [this](const AnimationEvent& e) {
            events.push_back({e.functionName, e.stringParameter, e.floatParameter, e.intParameter, Time::FrameCount()});
        });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.function);
        return out;
    }
};

} // namespace

TEST_F(AnimatorTest, EventsFireInTheFrameThatReachesThemAtSpeedOneAndTwo) {
    struct Case {
        const char* name;
        float animatorSpeed;
        float walkSpeed;  // the state's speed parameter
        std::vector<int64_t> frames;  // frames (0.1 s each) of the first four steps
    };
    const Case cases[] = {
        {"speed 1", 1.0f, 1.0f, {3, 8, 13, 18}},   // 0.25 -> frame 3, 0.75 -> 8, 1.25 -> 13, 1.75 -> 18
        {"animator speed 2", 2.0f, 1.0f, {2, 4, 7, 9}},  // twice as fast: 0.125 s, 0.375 s, 0.625 s, 0.875 s
        {"state speed parameter 2", 1.0f, 2.0f, {2, 4, 7, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        animator.SetSpeed(c.animatorSpeed);
        animator.SetFloat("WalkSpeed", c.walkSpeed);
        animator.SetBool("Moving", true);
        animator.Play("Walk", 0, 0.0f);
        int64_t start = Time::FrameCount();
        for (int i = 0; i < 20; ++i) runtime.Step(0.1f);
        ASSERT_GE(events.size(), 4u);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(events[k].frame - start, c.frames[k]) << k;
            EXPECT_EQ(events[k].text, k % 2 == 0 ? "left" : "right");
        }
        // One event per step of the loop: 2 s of walking is 4 steps at speed 1, 8 at speed 2.
        EXPECT_EQ(events.size(), static_cast<size_t>(4 * c.animatorSpeed * c.walkSpeed));
    }
}

TEST_F(AnimatorTest, LongStepsFireEveryEventOfEveryCycleInOrder) {
    animator.SetBool("Moving", true);
    animator.Play("Walk", 0, 0.0f);
    runtime.Step(1.0f / 3.0f);  // the longest frame the game simulates
    runtime.Step(1.0f / 3.0f);
    runtime.Step(1.0f / 3.0f);
    std::vector<std::string> steps;
    for (const auto& e : events) steps.push_back(e.text);
    EXPECT_EQ(steps, (std::vector<std::string>{"left", "right"}));
    animator.Advance(2.5f);  // driven directly: two and a half more cycles
    EXPECT_EQ(events.size(), 7u);
    EXPECT_NEAR(animator.NormalizedTime(), 3.5f, 1e-4f);
}

TEST_F(AnimatorTest, TriggersTransitionAtOnceAndExitTimesAtTheirMoment) {
    animator.SetTrigger("Attack");
    runtime.Step(0.1f);
    EXPECT_TRUE(animator.IsInState(0, "Attack"));
    EXPECT_FALSE(animator.GetBool("Attack"));  // consumed by the transition
    EXPECT_NEAR(animator.NormalizedTime(), 0.1f, 1e-5f);
    for (int i = 0; i < 10; ++i) runtime.Step(0.1f);  // 1.1 s in: the attack ended at 1.0
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_NEAR(animator.NormalizedTime(), 0.1f / 2.0f, 1e-4f);  // the rest of the frame played in Idle
    EXPECT_EQ(Names(), (std::vector<std::string>{"AttackStarted", "Swing", "AttackCompleted"}));
}

TEST_F(AnimatorTest, AnInterruptedClipStillDeliversItsClosingEvent) {
    animator.SetTrigger("Attack");
    for (int i = 0; i < 6; ++i) runtime.Step(0.1f);  // 0.6 s: started and swung, not completed
    ASSERT_EQ(Names(), (std::vector<std::string>{"AttackStarted", "Swing"}));
    animator.SetTrigger("Skill");
    runtime.Step(0.1f);
    EXPECT_TRUE(animator.IsInState(0, "Skill"));
    // The closing event arrives as the attack is left, before the skill's own first event.
    EXPECT_EQ(Names(), (std::vector<std::string>{"AttackStarted", "Swing", "AttackCompleted", "SkillFire"}));
    EXPECT_EQ(events.back().whole, 7);
    for (int i = 0; i < 10; ++i) runtime.Step(0.1f);
    EXPECT_EQ(events.size(), 4u);  // nothing twice
}

TEST_F(AnimatorTest, EventsBeforeTheMomentOfLeavingFireEvenInALongFrame) {
    animator.SetTrigger("Attack");
    runtime.Step(0.1f);
    events.clear();
    animator.Advance(1.3f);  // crosses every event and the exit in one go
    EXPECT_EQ(Names(), (std::vector<std::string>{"AttackStarted", "Swing", "AttackCompleted"}));
    EXPECT_TRUE(animator.IsInState(0, "Idle"));
}

TEST_F(AnimatorTest, PlayingAnotherStateDeliversTheClosingEventOnTheNextUpdate) {
    animator.Play("Attack", 0, 0.0f);
    runtime.Step(0.3f);
    EXPECT_EQ(Names(), std::vector<std::string>{"AttackStarted"});
    animator.Play("Attack", 0, 0.0f);  // a restart leaves the current pass too
    EXPECT_EQ(events.size(), 1u);       // not inside Play
    runtime.Step(0.1f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"AttackStarted", "AttackCompleted"}));
    EXPECT_NEAR(animator.NormalizedTime(), 0.1f, 1e-5f);
    // Mid events after the moment of leaving do not fire: only those marked fireOnExit.
    animator.Play("Idle", 0, 0.0f);
    runtime.Step(0.1f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"AttackStarted", "AttackCompleted", "AttackCompleted"}));
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeOnALayer) {
    animator.Play("Wave", 1, 1.0f);
    EXPECT_EQ(animator.CurrentStateName(1), "Wave");
    EXPECT_EQ(animator.NormalizedTime(1), 1.0f);
    EXPECT_EQ(animator.CurrentStateName(0), "Idle");
    runtime.Step(0.1f);
    EXPECT_TRUE(animator.IsInState(1, "Rest"));  // its exit time had already come
    // Layer -1 finds the layer that has the state; the default time keeps a current state going.
    animator.Play("Attack");
    runtime.Step(0.2f);
    animator.Play("Attack");
    EXPECT_NEAR(animator.NormalizedTime(0), 0.2f, 1e-5f);
    // An unknown state is refused with one warning.
    animator.Play("Fly");
    animator.Play("Fly");
    EXPECT_TRUE(animator.IsInState(0, "Attack"));
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no state 'Fly'"), std::string::npos);
}

TEST_F(AnimatorTest, ParametersByNameAndHashWithOneWarningForEachMistake) {
    animator.SetBool(Animator::StringToHash("Moving"), true);
    EXPECT_TRUE(animator.GetBool("Moving"));
    EXPECT_EQ(animator.GetInt("Combo"), 3);
    animator.SetInt("Combo", 5);
    EXPECT_EQ(animator.GetInt(Animator::StringToHash("Combo")), 5);
    animator.SetTrigger("Attack");
    animator.ResetTrigger("Attack");
    EXPECT_FALSE(animator.GetBool("Attack"));
    runtime.Step(0.1f);
    EXPECT_TRUE(animator.IsInState(0, "Walk"));

    animator.SetFloat("Nope", 1.0f);
    animator.SetFloat("Nope", 2.0f);
    animator.SetFloat("Combo", 1.0f);  // an int, not a float
    EXPECT_EQ(animator.GetFloat("Nope"), 0.0f);
    EXPECT_EQ(animator.GetInt("Combo"), 5);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("hero"), std::string::npos);
    EXPECT_NE(warnings[0].find("no parameter 'Nope'"), std::string::npos);
    EXPECT_NE(warnings[1].find("is a int, not a float"), std::string::npos);
    animator.SetSpeed(-1.0f);
    EXPECT_EQ(animator.Speed(), 1.0f);
}

TEST_F(AnimatorTest, ReceiversComeAndGoSafely) {
    GameObject& other = GameObject::Create("weapon", &go.GetTransform());
    struct Weapon : Component {};
    auto& weapon = other.AddComponent<Weapon>();
    int weaponCalls = 0;
    animator.AddEventReceiver("Swing", [&](const AnimationEvent& e) {
        EXPECT_EQ(e.floatParameter, 0.5f);
        ++weaponCalls;
    }, &weapon);
    // A receiver that removes itself and adds another while the event is being delivered.
    uint64_t once = 0;
    once = animator.AddEventReceiver("Swing", [&](const AnimationEvent&) {
        animator.RemoveEventReceiver(once);
        animator.AddEventReceiver("Swing", [&](const AnimationEvent&) { events.push_back({"late", "", 0, 0, 0}); });
    });
    animator.Play("Attack", 0, 0.0f);
    runtime.StepFrames(2, 0.3f);
    EXPECT_EQ(weaponCalls, 1);
    GameObject::Destroy(&weapon);
    runtime.Step(0.1f);
    animator.Play("Attack", 0, 0.0f);
    runtime.StepFrames(2, 0.3f);
    EXPECT_EQ(weaponCalls, 1);  // its owner is gone
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const Delivered& d) { return d.function == "late"; }), 1);

    // An event nobody listens to is reported once.
    animator.RemoveEventReceivers(nullptr);
    GameObject& lonely = GameObject::Create("lonely");
    auto& quiet = lonely.AddComponent<Animator>(controller);
    quiet.Play("Attack", 0, 0.0f);
    runtime.Step(0.3f);
    quiet.Play("Attack", 0, 0.0f);
    runtime.Step(0.3f);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("no receiver for animation event 'AttackStarted'") != std::string::npos; }),
              1);
}

TEST_F(AnimatorTest, AReceiverMayPlayOrSwitchControllersMidFrame) {
    animator.AddEventReceiver("AttackStarted", [this](const AnimationEvent&) { animator.Play("Walk", 0, 0.0f); });
    animator.SetBool("Moving", true);
    animator.Play("Attack", 0, 0.0f);
    runtime.Step(0.3f);
    EXPECT_TRUE(animator.IsInState(0, "Walk"));
    // Swapping the controller from inside an event leaves nothing dangling (the sanitizers watch).
    animator.AddEventReceiver("Step", [this](const AnimationEvent&) { animator.SetController(Parse()); });
    runtime.Step(0.3f);
    EXPECT_TRUE(animator.IsInState(0, "Idle"));
}

TEST_F(AnimatorTest, TheSystemRunsAnimatorsAfterUpdateAndSkipsDisabledOnes) {
    struct Brain : Component {
        Animator* animator = nullptr;
        std::string seenLate;

    protected:
        void Update() override { animator->SetTrigger("Attack"); }
        void LateUpdate() override { seenLate = animator->CurrentStateName(); }
    };
    auto& brain = go.AddComponent<Brain>();
    brain.animator = &animator;
    runtime.Step(0.1f);
    EXPECT_EQ(brain.seenLate, "Attack");  // set in Update, acted on in the same frame
    brain.SetEnabled(false);

    EXPECT_EQ(runtime.GetSystem<AnimationSystem>().AnimatorCount(), 1);
    animator.SetEnabled(false);
    EXPECT_EQ(runtime.GetSystem<AnimationSystem>().AnimatorCount(), 0);
    runtime.Step(2.0f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");  // reset to the defaults while off
    animator.SetEnabled(true);
    animator.SetKeepStateOnDisable(true);
    animator.Play("Walk", 0, 0.5f);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_TRUE(animator.IsInState(0, "Walk"));
    EXPECT_EQ(animator.NormalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, ALayerWithNothingDueStillHearsEveryParameterItsConditionsRead) {
    // An animator that found no transition due stops looking until a parameter some condition reads is set
    // or its state changes: each step below waits long enough for the layer to have settled first.
    auto settle = [this] {
        for (int i = 0; i < 5; ++i) runtime.Step(0.1f);
    };
    settle();
    animator.SetFloat("WalkSpeed", 2.0f);  // read by no condition: nothing is due
    animator.SetInt("Combo", 5);
    settle();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetBool("Moving", true);
    runtime.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    settle();
    animator.SetBool("Moving", true);  // the same value again: still walking
    runtime.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    animator.SetBool("Moving", false);
    runtime.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    settle();
    animator.Play("Walk", 0, 0.0f);  // a state changed from outside looks for its transitions again
    runtime.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");  // Moving is off
    settle();
    animator.SetTrigger("Attack");
    runtime.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    for (int i = 0; i < 10; ++i) runtime.Step(0.1f);  // its exit time passes while nothing else is set
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    settle();
    animator.SetTrigger("Skill");  // any-state transitions too
    runtime.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Skill");
    // A reset to the defaults while switched off: the trigger set then still acts once it is on again.
    for (int i = 0; i < 10; ++i) runtime.Step(0.1f);
    animator.SetEnabled(false);
    animator.SetTrigger("Attack");
    animator.SetEnabled(true);
    runtime.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
}

TEST_F(AnimatorTest, ManyAnimatorsAdvanceEachInTurnWhileSomeGoMidFrame) {
    // More animators than the system fetches ahead; one switches the next ones off from an event.
    std::vector<Animator*> all;
    for (int i = 0; i < 12; ++i) all.push_back(&GameObject::Create("unit " + std::to_string(i)).AddComponent<Animator>(controller));
    all[2]->AddEventReceiver("AttackStarted", [&all](const AnimationEvent&) {
        all[4]->SetEnabled(false);
        all[11]->GetGameObject().SetActive(false);
    });
    for (int i = 0; i < 12; ++i) all[static_cast<size_t>(i)]->SetTrigger(i % 2 == 0 ? "Attack" : "Skill");
    for (int i = 0; i < 3; ++i) runtime.Step(0.1f);
    EXPECT_EQ(runtime.GetSystem<AnimationSystem>().AnimatorCount(), 11);  // the fixture's own one and ten
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const bool off = i == 4 || i == 11;
        EXPECT_EQ(all[static_cast<size_t>(i)]->CurrentStateName(), off ? "Idle" : (i % 2 == 0 ? "Attack" : "Skill"));
    }
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnscaledAnimatorsPlayWhileTheGameIsPaused) {
    GameObject& menu = GameObject::Create("menu");
    auto cards = runtime.GetSystem<AnimationSystem>().LoadController("anim/recruit_cards.json");
    ASSERT_TRUE(cards);
    EXPECT_EQ(runtime.GetSystem<AnimationSystem>().LoadController("anim/recruit_cards.json"), cards);  // shared
    auto& ui = menu.AddComponent<Animator>(cards);
    EXPECT_TRUE(ui.UsesUnscaledTime());
    int ready = 0;
    ui.AddEventReceiver("CardsReadyForRefresh", [&](const AnimationEvent&) { ++ready; });
    Time::SetTimeScale(0.0001f);
    ui.SetTrigger("Setup");
    animator.Play("Walk", 0, 0.0f);
    runtime.StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(ui.CurrentStateName(), "CardsCome");
    EXPECT_LT(animator.NormalizedTime(), 0.001f);  // the hero, on game time, barely moved
    Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, TheShippedControllersNeverLoseAClosingEventToAnInterruption) {
    auto& system = runtime.GetSystem<AnimationSystem>();
    // Hero: a melee swing cut short by a skill still closes its hit window.
    GameObject& heroObject = GameObject::Create("shipped hero");
    auto& hero = heroObject.AddComponent<Animator>(system.LoadController("anim/hero.json"));
    std::vector<std::string> heroEvents;
    for (const char* f : {"OnAttackStarted", "OnAttackCompleted", "OnSkillFire", "OnSkillEnd"})
        hero.AddEventReceiver(f, [&heroEvents](const AnimationEvent& e) { heroEvents.push_back(e.functionName); });
    hero.SetTrigger("Attack");
    runtime.StepFrames(15, 1.0f / 60.0f);  // 0.25 s of a 0.6 s swing: started at 0.21 s
    hero.SetTrigger("Skill1");
    runtime.StepFrames(90, 1.0f / 60.0f);
    EXPECT_EQ(heroEvents, (std::vector<std::string>{"OnAttackStarted", "OnAttackCompleted", "OnSkillFire", "OnSkillEnd"}));
    EXPECT_TRUE(hero.IsInState(0, "Idle"));

    // Enemy: the string and float events its transmitter relays, in clip order.
    GameObject& enemyObject = GameObject::Create("shipped enemy");
    auto& enemy = enemyObject.AddComponent<Animator>(system.LoadController("anim/enemy.json"));
    std::vector<std::string> relayed;
    enemy.AddEventReceiver("AnimationEvent", [&](const AnimationEvent& e) { relayed.push_back(e.stringParameter); });
    enemy.AddEventReceiver("AnimationEventFloat",
                           [&](const AnimationEvent& e) { relayed.push_back(std::to_string(e.floatParameter).substr(0, 3)); });
    enemy.SetTrigger(Animator::StringToHash("Attack"));
    runtime.StepFrames(40, 1.0f / 60.0f);  // 0.67 s: the blow has landed
    enemy.SetTrigger("Death");
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(relayed, (std::vector<std::string>{"0.3", "Attack", "1.0", "AttackCompleted"}));
    EXPECT_TRUE(enemy.IsInState(0, "Death"));
}

TEST_F(AnimatorTest, ARestingAnimatorPlaysExactlyAsOneAdvancedEveryFrame) {
    // The reference is off (the system never sees it) and advanced by hand with each frame's step; the
    // fixture's animator rests whenever it stands in quiet states (Idle and Rest: looping, no events).
    GameObject& other = GameObject::Create("reference");
    Animator& reference = other.AddComponent<Animator>(controller);
    reference.SetEnabled(false);
    std::vector<Delivered> referenceEvents;
    for (const char* f : {"Step", "AttackStarted", "Swing", "AttackCompleted", "SkillFire"})
        reference.AddEventReceiver(f, [&referenceEvents](const AnimationEvent& e) {
            referenceEvents.push_back({e.functionName, e.stringParameter, e.floatParameter, e.intParameter, Time::FrameCount()});
        });
    auto& system = runtime.GetSystem<AnimationSystem>();
    const float steps[] = {1.0f / 60.0f, 0.0f, 0.1f, 1.0f / 30.0f, 0.007f};
    int frame = 0;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            runtime.Step(steps[frame % 5]);
            reference.Advance(Time::DeltaTime());
        }
    };
    auto both = [&](auto&& change) {
        change(animator);
        change(reference);
    };
    auto same = [&](const char* what) {
        SCOPED_TRACE(what);
        for (int layer = 0; layer < 2; ++layer) {
            EXPECT_EQ(animator.CurrentStateName(layer), reference.CurrentStateName(layer));
            EXPECT_EQ(animator.NormalizedTime(layer), reference.NormalizedTime(layer));  // bit for bit
        }
        EXPECT_EQ(events, referenceEvents);
    };
    struct Step {
        const char* what;
        std::function<void(Animator&)> change;
        int frames;
        bool restsAfter;
        bool restsThrough;  // still resting right after the change (nothing it plays has changed)
    };
    const Step table[] = {
        {"standing, far longer than the rest between catch-ups", [](Animator&) {}, 3 * AnimationSystem::RestFrames + 7, true, true},
        {"its speed changed while resting", [](Animator& a) { a.SetSpeed(2.5f); }, 50, true, false},
        {"a parameter nothing reads keeps it resting", [](Animator& a) { a.SetInt("Combo", 9); }, 40, true, true},
        {"a condition's bool set to the value it holds keeps it resting", [](Animator& a) { a.SetBool("Moving", false); }, 40, true, true},
        {"a trigger wakes it: the attack's events in their frames", [](Animator& a) { a.SetTrigger("Attack"); }, 60, true, false},
        {"walking (a state with events) plays every frame", [](Animator& a) { a.SetBool("Moving", true); }, 45, false, false},
        {"standing again", [](Animator& a) { a.SetBool("Moving", false); }, 45, true, false},
        {"Play from outside, mid rest", [](Animator& a) { a.Play("Idle", 0, 0.375f); }, 20, true, false},
        {"a speed parameter set while resting", [](Animator& a) { a.SetFloat("WalkSpeed", 3.0f); }, 20, true, false},
        {"the other layer's clip plays out and rests again", [](Animator& a) { a.Play("Wave", 1, 0.0f); }, 70, true, false},
        {"an any-state trigger", [](Animator& a) { a.SetTrigger("Skill"); }, 60, true, false},
    };
    run(10);
    for (const Step& step : table) {
        SCOPED_TRACE(step.what);
        both(step.change);
        EXPECT_EQ(system.RestingCount(), step.restsThrough ? 1 : 0);
        run(step.frames);
        EXPECT_EQ(system.RestingCount(), step.restsAfter ? 1 : 0);
        same(step.what);
    }
    ASSERT_FALSE(events.empty());
    // Switched off with its state kept, it has had all of its time; switched on, it plays on from there.
    run(AnimationSystem::RestFrames - 3);
    animator.SetKeepStateOnDisable(true);
    animator.SetEnabled(false);
    same("switched off while resting");
    animator.SetEnabled(true);
    run(13);
    same("switched on again");
    // Unscaled time: the steps it missed are the real ones.
    both([](Animator& a) { a.SetUnscaledTime(true); });
    Time::SetTimeScale(0.25f);
    for (int i = 0; i < 40; ++i) {
        runtime.Step(steps[i % 5]);
        reference.Advance(Time::UnscaledDeltaTime());
    }
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(system.RestingCount(), 1);
    same("on unscaled time");
}

TEST_F(AnimatorTest, AnAnimatorWokenInTheMiddleOfTheWalkHasHadExactlyItsFrames) {
    // Steps of 1/16 s add up exactly: Idle (2 s) moves 1/32 a frame, Walk (1 s) 1/16. The caller fires on
    // its own fourth frame (0.25 s into its attack) and then sets Moving on the sleepers: one walked before it this
    // frame (it turns next frame), one walked after it (it turns this very frame), as when each advanced
    // every frame.
    GameObject& before = GameObject::Create("before");
    Animator& early = before.AddComponent<Animator>(controller);
    GameObject& caller = GameObject::Create("caller");
    Animator& waker = caller.AddComponent<Animator>(controller);
    GameObject& after = GameObject::Create("after");
    Animator& late = after.AddComponent<Animator>(controller);
    waker.AddEventReceiver("AttackStarted", [&](const AnimationEvent&) {
        early.SetBool("Moving", true);
        late.SetBool("Moving", true);
    });
    auto& system = runtime.GetSystem<AnimationSystem>();
    const float dt = 1.0f / 16.0f;
    for (int i = 0; i < 40; ++i) runtime.Step(dt);
    EXPECT_EQ(system.RestingCount(), 4);  // the fixture's one too
    waker.SetTrigger("Attack");
    for (int i = 0; i < 4; ++i) runtime.Step(dt);  // the event fires in the fourth
    EXPECT_EQ(early.CurrentStateName(), "Idle");
    EXPECT_DOUBLE_EQ(early.NormalizedTime(), 44.0 / 32.0);
    EXPECT_EQ(late.CurrentStateName(), "Walk");
    EXPECT_DOUBLE_EQ(late.NormalizedTime(), 1.0 / 16.0);
    runtime.Step(dt);
    EXPECT_EQ(early.CurrentStateName(), "Walk");
    EXPECT_DOUBLE_EQ(early.NormalizedTime(), 1.0 / 16.0);
    EXPECT_DOUBLE_EQ(late.NormalizedTime(), 2.0 / 16.0);
    EXPECT_DOUBLE_EQ(animator.NormalizedTime(), 45.0 / 32.0);  // rested all along
    EXPECT_EQ(system.RestingCount(), 1);
}
