/*
 * Drives a WeaponStateController through scripted call sequences and checks its state, its combat
 * flag and the skills started so far after every call. A test hands a table of rows to Play(),
 * which turns the text of a row into a method call and compares the outcome before going on to the
 * next. Queued skills append their name to one shared string, so that string shows both which
 * skills ran and in what order. No frame is stepped anywhere, so a transition has to happen inside
 * the call that causes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/WeaponStateController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

// One row of a call sequence: the call, and the state, combat flag and started skills after it.
struct Row {
    const char* call;
    WeaponState state;
    bool inCombat;
    // Cumulative, not per row: "A" stays in the rows after A has started, and "AB" means B started
    // after A.
    const char* started;  ///< skills started so far, in order
    bool fireGranted = false;  ///< for "fire": what TryStartNormalFire answered
};

class WeaponStateControllerTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    WeaponStateController* weapon = nullptr;
    std::string started;

    void SetUp() override { weapon = &engine::GameObject::Create("Weapon").AddComponent<WeaponStateController>(); }

    void Play(const std::vector<Row>& rows) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            SCOPED_TRACE(std::to_string(i) + ": " + row.call);
            std::string call = row.call;
            bool granted = false;
            if (call == "enter") weapon->EnterCombat();
            else if (call == "exit") weapon->ExitCombat();
            else if (call == "fire") granted = weapon->TryStartNormalFire();
            else if (call == "fireEnd") weapon->NormalFireEnd();
            else if (call == "skillEnd") weapon->SkillEnd();
            else if (call == "disable") weapon->SetEnabled(false);
            else if (call == "enable") weapon->SetEnabled(true);
            else if (call.rfind("queue ", 0) == 0) {
                // Skips the six characters of "queue ", so "queue A" gives "A".
                std::string name = call.substr(6);
                // The name is captured by value because the skill may run several rows later, when
                // this local is gone.
                weapon->AddSkillToQueue([this, name] { started += name; });
            } else {
                // FAIL() returns from Play(), so the rows after a mistyped call are not run.
                FAIL() << "unknown call";
            }
            // Only "fire" has an answer to compare; in other rows fireGranted keeps its default
            // and is ignored.
            if (call == "fire") {
                EXPECT_EQ(granted, row.fireGranted);
            }
            EXPECT_EQ(weapon->CurrentState(), row.state);
            EXPECT_EQ(weapon->IsInCombat(), row.inCombat);
            EXPECT_EQ(started, row.started);
        }
    }
};

using S = WeaponState;

// The end of A starts B directly, with no idle state in between. Only the skillEnd that finds
// nothing queued goes back to idle, and fire is granted again from there.
TEST_F(WeaponStateControllerTest, TwoSkillsReadyDuringOneShotRunInTurnAndFireWaitsForBoth) {
    Play({
        {"enter", S::InCombatIdle, true, ""},
        {"fire", S::Firing, true, "", true},
        {"queue A", S::Firing, true, ""},
        {"queue B", S::Firing, true, ""},
        {"fire", S::Firing, true, "", true},  // granted again while already firing
        {"fireEnd", S::UsingSkill, true, "A"},
        {"fire", S::UsingSkill, true, "A", false},
        {"skillEnd", S::UsingSkill, true, "AB"},
        {"fire", S::UsingSkill, true, "AB", false},
        {"skillEnd", S::InCombatIdle, true, "AB"},
        {"fire", S::Firing, true, "AB", true},
    });
}

// Queueing while idle starts nothing, even in combat. A runs when the next shot ends.
TEST_F(WeaponStateControllerTest, ASkillQueuedBetweenShotsWaitsForTheNextShotToEnd) {
    Play({
        {"enter", S::InCombatIdle, true, ""},
        {"queue A", S::InCombatIdle, true, ""},
        {"fire", S::Firing, true, "", true},
        {"fireEnd", S::UsingSkill, true, "A"},
        {"skillEnd", S::InCombatIdle, true, "A"},
    });
}

// After "exit" the fireEnd leaves both the Firing state and the queue alone. The following
// skillEnd still takes A from the queue, although no skill was running, and the last one reaches
// InCombatIdle with the combat flag still false, so state and flag must be read separately.
TEST_F(WeaponStateControllerTest, OutOfCombatAShotsEndChangesNothingButASkillsEndStillDoes) {
    Play({
        {"enter", S::InCombatIdle, true, ""},
        {"fire", S::Firing, true, "", true},
        {"queue A", S::Firing, true, ""},
        {"exit", S::Firing, false, ""},
        {"fireEnd", S::Firing, false, ""},
        {"fire", S::Firing, false, "", false},
        {"skillEnd", S::UsingSkill, false, "A"},
        {"skillEnd", S::InCombatIdle, false, "A"},
    });
}

// Disabling clears the combat flag and enabling does not bring it back, so a fresh "enter" is
// needed before firing. The queue is untouched by all of this.
TEST_F(WeaponStateControllerTest, AQueuedSkillSurvivesLeavingCombatDisablingAndReEntering) {
    Play({
        {"enter", S::InCombatIdle, true, ""},
        {"queue A", S::InCombatIdle, true, ""},
        {"exit", S::InCombatIdle, false, ""},
        {"enter", S::InCombatIdle, true, ""},
        {"disable", S::InCombatIdle, false, ""},
        {"enable", S::InCombatIdle, false, ""},
        {"enter", S::InCombatIdle, true, ""},
        {"fire", S::Firing, true, "", true},
        {"fireEnd", S::UsingSkill, true, "A"},
        {"enter", S::InCombatIdle, true, "A"},  // entering combat again leaves the skill's state
    });
}

TEST_F(WeaponStateControllerTest, WhileASkillIsAwaitedNormalFireNeverStarts) {
    // The flag is not used up by a skill: fire is refused before A runs and again after it has
    // ended. With no shot to end, skillEnd is what starts A here.
    weapon->doWaitingSkill = true;
    Play({
        {"enter", S::InCombatIdle, true, ""},
        {"fire", S::InCombatIdle, true, "", false},
        {"queue A", S::InCombatIdle, true, ""},
        {"skillEnd", S::UsingSkill, true, "A"},
        {"skillEnd", S::InCombatIdle, true, "A"},
        {"fire", S::InCombatIdle, true, "A", false},
    });
}

} // namespace
