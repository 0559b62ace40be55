// The hero joystick on the engine's touches: speed, dead zone, the dragged centre, other fingers, and input
// switched off.
#include <gtest/gtest.h>

#include <vector>

#include "heroes/MultiTouchInputProvider.h"
#include "support/LogLines.h"
#include "HeroTestScene.h"

namespace {

using herotest::HeroSceneTest;
using herotest::SceneOptions;
using Type = engine::PointerEvent::Type;

// Drives the joystick with scripted touches and checks the vectors and finger events it sends out.
// Build sets up the scene, the subscriptions then collect into the fixture's vector list and
// counters, and Frame feeds in one touch action and steps once so the joystick sees it. Distances
// are in pixels: the expected speeds correspond to a reach of 100, so 50 pixels is half speed.
class JoystickTest : public HeroSceneTest {
protected:
    std::vector<engine::Vector3> vectors;
    int downs = 0, ups = 0;

    void BuildJoystick(float deadzone, bool dynamic) {
        SceneOptions options;
        options.deadzone = deadzone;
        options.dynamicJoystick = dynamic;
        Build(options);
        input->OnFingerDown.Subscribe([this] { ++downs; });
        input->OnFingerUp.Subscribe([this] { ++ups; });
        input->OnTouchUpdate.Subscribe([this](engine::Vector3 v) { vectors.push_back(v); });
    }
    // One finger action per frame, through the engine's input.
    void Frame(Type type, float x, float y, int64_t source = 1) {
        Touch(type, x, y, source);
        runtime.Step();
    }
    // Minus one stands for "no vector yet". A magnitude cannot be negative, so a missing update is
    // not mistaken for the zero speed the dead zone gives.
    float LastSpeed() const { return vectors.empty() ? -1.0f : vectors.back().Magnitude(); }
};

TEST_F(JoystickTest, SpeedIsTheDistanceOverTheMaximumWithTheDeadZoneCut) {
    BuildJoystick(0.2f, false);
    struct Case {
        float dx;
        float speed;
    };
    // With a reach of 100, 10 pixels is 0.1 and falls inside the 0.2 dead zone, so it gives 0. 50
    // pixels stays 0.5: the dead zone cuts, it does not rescale the rest to 0.375. 150 pixels is
    // held at 1.
    for (Case c : {Case{10, 0.0f}, Case{50, 0.5f}, Case{150, 1.0f}}) {
        SCOPED_TRACE(c.dx);
        Frame(Type::TouchDown, 500, 500);
        Frame(Type::TouchMove, 500 + c.dx, 500);
        EXPECT_NEAR(LastSpeed(), c.speed, 1e-5f);
        Frame(Type::TouchUp, 500 + c.dx, 500);
    }
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(ups, 3);
}

TEST_F(JoystickTest, ADynamicJoystickDragsItsCentreSoTheFingerStaysOnTheRim) {
    BuildJoystick(0.0f, true);
    Frame(Type::TouchDown, 500, 500);
    Frame(Type::TouchMove, 650, 500);
    EXPECT_NEAR(LastSpeed(), 1.0f, 1e-5f);
    // The finger is 150 pixels from the centre with a reach of 100, so the centre follows by the
    // extra 50, from 500 to 550. Moving back to 640 is then 90 pixels from it, hence 0.9; a fixed
    // centre would still give full speed.
    EXPECT_NEAR(input->InitialTouchPosition().x, 550.0f, 1e-3f);
    Frame(Type::TouchMove, 640, 500);
    EXPECT_NEAR(LastSpeed(), 0.9f, 1e-5f);
}

TEST_F(JoystickTest, ScreenUpIsWorldForwardInTheGroundPlane) {
    BuildJoystick(0.0f, false);
    Frame(Type::TouchDown, 500, 500);
    Frame(Type::TouchMove, 500, 560);
    ASSERT_FALSE(vectors.empty());
    EXPECT_NEAR(vectors.back().x, 0.0f, 1e-6f);
    EXPECT_NEAR(vectors.back().y, 0.0f, 1e-6f);
    EXPECT_NEAR(vectors.back().z, 0.6f, 1e-5f);
    input->inputType = InputAxis::XY;
    Frame(Type::TouchMove, 500, 600);
    EXPECT_NEAR(vectors.back().y, 1.0f, 1e-5f);
    Frame(Type::TouchMove, 500, 500);  // on the centre: no direction, no speed
    EXPECT_EQ(vectors.back(), engine::Vector3::Zero());
}

TEST_F(JoystickTest, ASecondFingerNeitherSteersNorStopsTheJoystick) {
    BuildJoystick(0.0f, false);
    Frame(Type::TouchDown, 500, 500, 1);
    Frame(Type::TouchMove, 550, 500, 1);
    // Vectors from this index on arrived while the second finger was active, and they must still
    // show the first finger's 50 pixels.
    size_t updates = vectors.size();
    Frame(Type::TouchDown, 100, 100, 2);
    Frame(Type::TouchMove, 300, 100, 2);
    Frame(Type::TouchUp, 300, 100, 2);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    for (size_t i = updates; i < vectors.size(); ++i) EXPECT_NEAR(vectors[i].x, 0.5f, 1e-5f);  // finger 0 held still
    Frame(Type::TouchUp, 550, 500, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(JoystickTest, WithInputOffTheFingerIsIgnoredAndTurningItOffLiftsAHeldFinger) {
    BuildJoystick(0.0f, false);
    input->SetCanGetInput(false);
    Frame(Type::TouchDown, 500, 500);
    Frame(Type::TouchMove, 560, 500);
    Frame(Type::TouchUp, 560, 500);
    EXPECT_EQ(downs + ups, 0);
    EXPECT_TRUE(vectors.empty());

    input->SetCanGetInput(true);
    Frame(Type::TouchDown, 500, 500);
    Frame(Type::TouchMove, 560, 500);
    input->SetCanGetInput(false);  // a panel opens mid-drag
    // No frame runs between switching input off and this check, so the finger-up event must be
    // raised inside SetCanGetInput.
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(input->InputDirection(), engine::Vector3::Zero());
    input->SetCanGetInput(true);
    size_t updates = vectors.size();
    Frame(Type::TouchMove, 600, 500);  // the same finger, still down, steers no more
    Frame(Type::TouchUp, 600, 500);
    // Switching input back on does not pick the held finger up again, and its real release must
    // not count as a second finger-up.
    EXPECT_EQ(vectors.size(), updates);
    EXPECT_EQ(ups, 1);
}

TEST_F(JoystickTest, TheSquadStopsWhenAPanelTakesInputMidDrag) {
    BuildJoystick(0.0f, false);
    Own({ECharacterType::SpaceSoldier, ECharacterType::Archer});
    Start(Record({ECharacterType::SpaceSoldier, ECharacterType::Archer}, 0));
    Frame(Type::TouchDown, 500, 500);
    Frame(Type::TouchMove, 500, 600);
    EXPECT_NE(movement->Input(), engine::Vector3::Zero());
    input->SetCanGetInput(false);
    // Again no frame is stepped: the stop has to reach the movement through the finger-up event at
    // once.
    EXPECT_EQ(movement->Input(), engine::Vector3::Zero());
    EXPECT_TRUE(interaction->IsChecking());
}

TEST(JoystickWithoutSource, SaysTheSourceIsMissingAndStaysDeaf) {
    engine::Runtime runtime;
    // The log has to exist before the component is added, because the message is written during
    // AddComponent.
    testsupport::LogLines log;
    auto& joystick = engine::GameObject::Create("Joystick").AddComponent<CharacterControlInputManager>();
    EXPECT_EQ(log.Count("Input Provider Is Missing!"), 1);
    EXPECT_EQ(joystick.InputProvider(), nullptr);
    joystick.GetGameObject().AddComponent<MultiTouchInputProvider>();
    // A provider added later is found by this explicit call.
    EXPECT_TRUE(joystick.FindInputProvider());
}

} // namespace
