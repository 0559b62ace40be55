// Small UI widgets as the player sees them animate: screen-edge arrows to far targets (behind the camera too),
// menu states on real time, the pop-in warning label, the start splash, pinch zoom and the capacity counter.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/hud/CapacityController.h"
#include "foundation/hud/IconsManager.h"
#include "foundation/hud/MenuMoverBehaviour.h"
#include "foundation/hud/MenuMoverManager.h"
#include "foundation/hud/ScreenSpaceFollowingArrow.h"
#include "foundation/hud/SplashScreen.h"
#include "foundation/hud/SpriteCircleCountdown.h"
#include "foundation/hud/TouchZoom.h"
#include "foundation/hud/WarningText.h"

namespace {

// Runs whole frames of 1/60 s, so 0.5 s is 30 frames. The 1e-4 slack stops a sum that rounds to
// just under the target from adding one frame more.
void Advance(engine::Runtime& runtime, float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) runtime.Step(1.0f / 60.0f);
}

// Sets up a portrait screen of 1080 x 1920 with the squad 10 m straight ahead of the camera, so it
// projects to the centre at (540, 960). Tests move the target, call Follow() and read the arrow's
// state. The pointers don't own their objects, which live with the runtime.
class ArrowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        camera = &engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        camera->SetFieldOfView(60.0f);
        origin = &engine::GameObject::Create("Squad").GetTransform();
        origin->SetPosition({0.0f, 0.0f, 10.0f});
        target = &engine::GameObject::Create("Chest").GetTransform();
        engine::GameObject& object = engine::GameObject::Create("Arrow");
        arrow = &object.AddComponent<ScreenSpaceFollowingArrow>();
        // No margin, so an arrow pinned to the right edge sits at x = 1080 exactly. The corners
        // below run clockwise from the bottom left.
        arrow->edgeMargin = 0.0f;
        arrow->Setup(origin, target, {engine::Vector3(0, 0, 0), engine::Vector3(0, 1920, 0), engine::Vector3(1080, 1920, 0),
                                      engine::Vector3(1080, 0, 0)});
    }
    // Metres to the side at the squad's depth that put the target `pixels` from the squad on screen.
    float MetresFor(float pixels) const { return pixels / 960.0f * 10.0f * std::tan(30.0f * 3.14159265f / 180.0f); }

    engine::Runtime runtime;
    engine::Camera* camera = nullptr;
    engine::Transform* origin = nullptr;
    engine::Transform* target = nullptr;
    ScreenSpaceFollowingArrow* arrow = nullptr;
};

TEST_F(ArrowTest, AnArrowShowsOnlyPastHalfTheScreenWidthAndSticksToTheEdgeTowardsItsTarget) {
    // 530 and 560 pixels lie on either side of 540, half the screen width, where the arrow starts
    // to show.
    target->SetPosition({MetresFor(530.0f), 0.0f, 10.0f});
    arrow->Follow(*camera);
    EXPECT_NEAR(arrow->CurrentDistance(), 530.0f, 2.0f);
    EXPECT_FALSE(arrow->IsShown());

    target->SetPosition({MetresFor(560.0f), 0.0f, 10.0f});
    arrow->Follow(*camera);
    EXPECT_TRUE(arrow->IsShown());
    engine::Vector3 at = arrow->GetTransform().Position();
    EXPECT_NEAR(at.x, 1080.0f, 0.5f);  // at the right edge, level with the squad
    EXPECT_NEAR(at.y, 960.0f, 1.0f);
    EXPECT_NEAR(arrow->CurrentDirection().x, 1.0f, 1e-3f);

    // The offset in metres is the one that showed the arrow sideways, but now it lies in depth, so
    // a distance taken in the world instead of on screen would fail here.
    target->SetPosition({0.0f, 0.0f, 10.0f + MetresFor(560.0f)});
    arrow->Follow(*camera);
    EXPECT_FALSE(arrow->IsShown());  // straight ahead projects onto the squad: not far on screen
}

TEST_F(ArrowTest, ATargetBehindTheCameraIsPointedAtTheWayToTurnNotThroughTheScreen) {
    // Behind the camera and to the right: the raw projection lands to the left of the squad.
    target->SetPosition({4.0f, 0.0f, -10.0f});
    // Guards the premise: dividing by the negative depth mirrors x, to about 540 - 665 = -125. If
    // the raw point were already on the right, the checks below would pass without the direction
    // being turned round.
    ASSERT_LT(camera->WorldToScreenPoint(target->Position()).x, 540.0f);
    arrow->Follow(*camera);
    EXPECT_TRUE(arrow->IsShown());
    EXPECT_GT(arrow->CurrentDirection().x, 0.5f);
    EXPECT_GT(arrow->GetTransform().Position().x, 540.0f);

    // Right behind, on the camera's axis: still shown, pointing somewhere rather than nowhere.
    target->SetPosition({0.0f, 0.0f, -10.0f});
    arrow->Follow(*camera);
    EXPECT_TRUE(arrow->IsShown());
    // With no sideways offset there is nothing to normalise, so a unit length shows that some
    // direction was chosen instead of a zero vector.
    EXPECT_NEAR(arrow->CurrentDirection().Magnitude(), 1.0f, 1e-3f);

    arrow->OnPoolRelease();
    // The target is still behind the camera, which showed the arrow a moment ago, so it is the
    // release that keeps it hidden.
    arrow->Follow(*camera);
    EXPECT_FALSE(arrow->IsShown());
}

TEST(MenuMoverTest, AnInstantStateWithADelayLandsOnRealTimeWhileTheGameIsAlmostStopped) {
    engine::Runtime runtime;
    engine::ui::RectTransform& card = engine::ui::RectTransform::Create("Card");
    auto& group = card.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    auto& mover = card.GetGameObject().AddComponent<MenuMoverBehaviour>();
    auto& manager = engine::GameObject::Create("Menu").AddComponent<MenuMoverManager>();
    MenuState open;
    open.duration = 0.0f;
    MenuStateValue moved;
    moved.valueVector2 = {200.0f, -50.0f};
    moved.delay = 0.5f;
    open.items.emplace_back(&mover, moved);
    MenuState faded;
    faded.duration = 0.4f;
    // One entry does two things: it fades the group to 0 and, through affectActiveness with
    // valueBool false, leaves the card inactive.
    MenuStateValue fade;
    fade.valueType = MenuStateValueType::CanvasGroupFade;
    fade.valueFloat = 0.0f;
    fade.affectActiveness = true;
    fade.valueBool = false;
    faded.items.emplace_back(&mover, fade);
    manager.menuStates = {open, faded};

    // At this scale 0.6 s of frames is just 0.00006 s of game time, so a delay counted in game
    // time would not run out. The checks at 0.4 s and 0.6 s sit on either side of the 0.5 s delay,
    // which holds even with a duration of 0.
    engine::Time::SetTimeScale(0.0001f);
    manager.ChangeState(0);
    Advance(runtime, 0.4f);
    EXPECT_EQ(card.AnchoredPosition(), engine::Vector2(0.0f, 0.0f));
    Advance(runtime, 0.2f);
    EXPECT_EQ(card.AnchoredPosition(), engine::Vector2(200.0f, -50.0f));

    manager.ChangeState(1);
    Advance(runtime, 0.5f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(card.GetGameObject().ActiveSelf());
    manager.ChangeState(7);  // no such state: nothing happens
    // The scale is set through a static call, not on this test's objects, so it is put back before
    // leaving.
    engine::Time::SetTimeScale(1.0f);
}

TEST(WarningTextTest, AWarningWhileOneShowsIsIgnoredAndAfterItFadesANewOnePopsIn) {
    engine::Runtime runtime;
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Create("Warning");
    auto& text = rect.GetGameObject().AddComponent<engine::ui::Text>();
    auto& warning = rect.GetGameObject().AddComponent<WarningText>();
    warning.warningText.Reset(&text);
    runtime.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 0.0f);

    warning.SetWarningText("Not enough gems");
    warning.ShowWarningText(0.5f);
    Advance(runtime, 0.3f);
    warning.ShowWarningText(0.5f);  // ignored: the first keeps running
    // Now 0.55 s after the first call, so its 0.5 s are over and the fade has begun. Had the
    // second call restarted the time, the text would still be fully opaque.
    Advance(runtime, 0.25f);
    EXPECT_NEAR(rect.LocalScale().x, 1.0f, 1e-3f);
    EXPECT_LT(text.Alpha(), 1.0f);
    Advance(runtime, 0.5f);
    EXPECT_FALSE(warning.IsActive());
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 0.0f);
    // A new warning has to restore the alpha that the last fade took away, or it would pop in
    // invisible.
    warning.ShowWarningTextTest();
    EXPECT_TRUE(warning.IsActive());
    EXPECT_FLOAT_EQ(text.Alpha(), 1.0f);
}

TEST(SplashScreenTest, TheBarFillsOverTheStartDelayThenTheSplashFadesAndHides) {
    engine::Runtime runtime;
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Create("Splash");
    auto& group = rect.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    auto& bar = engine::ui::RectTransform::Create("Bar", &rect).GetGameObject().AddComponent<engine::ui::Image>();
    auto& splash = rect.GetGameObject().AddComponent<SplashScreen>();
    splash.fadeCanvasGroup.Reset(&group);
    splash.progressBarFill.Reset(&bar);
    splash.startDelay = 2.0f;
    splash.fadeTime = 0.5f;
    runtime.Step(1.0f / 60.0f);
    // Half of the 2 s delay fills half the bar; the tolerance of 0.03 is worth 0.06 s, which
    // covers the extra first frame.
    Advance(runtime, 1.0f);
    EXPECT_NEAR(bar.FillAmount(), 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    // About 2.25 s in, the bar is full and the 0.5 s fade is halfway, so the object must still be
    // active. The last 0.35 s go past the end at 2.5 s.
    Advance(runtime, 1.25f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
    EXPECT_TRUE(rect.GetGameObject().ActiveSelf());
    EXPECT_LT(group.Alpha(), 1.0f);
    Advance(runtime, 0.35f);
    EXPECT_FALSE(rect.GetGameObject().ActiveSelf());
}

TEST(TouchZoomTest, ZoomingOutPastTheMinimumClampsAndLeavesNoGapInTheFrame) {
    engine::Runtime runtime;
    engine::ui::RectTransform& frame = engine::ui::RectTransform::Create("Frame");
    frame.SetSizeDelta({1000.0f, 1000.0f});
    engine::ui::RectTransform& map = engine::ui::RectTransform::Create("Map", &frame);
    map.SetSizeDelta({1000.0f, 1000.0f});
    auto& zoom = map.GetGameObject().AddComponent<TouchZoom>();
    zoom.zoomScaleRange = {1.0f, 3.0f};
    zoom.sizeRectTransform.Reset(&frame);
    runtime.Step(1.0f / 60.0f);
    zoom.SetMidPoint({300.0f, 300.0f});
    zoom.Zoom(1.0f);  // in to 2x about a point off the centre
    EXPECT_FLOAT_EQ(map.LocalScale().x, 2.0f);
    // Zooming about two different points shifts the map. Map and frame are the same size, so at
    // scale 1 the map covers the frame only when it sits exactly over it; clamping the scale
    // without correcting the position would leave a gap.
    zoom.SetMidPoint({-400.0f, 350.0f});
    zoom.Zoom(-5.0f);  // far out
    EXPECT_FLOAT_EQ(map.LocalScale().x, 1.0f);
    std::array<engine::Vector3, 4> image = map.GetWorldCorners(), box = frame.GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right, so these four checks cover all the
    // sides.
    EXPECT_LE(image[0].x, box[0].x + 1e-3f);
    EXPECT_LE(image[0].y, box[0].y + 1e-3f);
    EXPECT_GE(image[2].x, box[2].x - 1e-3f);
    EXPECT_GE(image[2].y, box[2].y - 1e-3f);
}

TEST(SmallWidgetsTest, CapacityCountdownAndUpgradeTexts) {
    engine::Runtime runtime;
    auto& capacity = engine::GameObject::Create("Capacity").AddComponent<CapacityController>();
    auto& text = engine::ui::RectTransform::Create("Text").GetGameObject().AddComponent<engine::ui::Text>();
    engine::GameObject& sign = engine::GameObject::Create("Max");
    capacity.capacityText.Reset(&text);
    capacity.maxSign.Reset(&sign);
    capacity.SetAmount(8.0f);
    // 8 + 3 would pass the maximum of 10, so the whole increase is refused; the amount is not
    // topped up to 10.
    EXPECT_FALSE(capacity.TryIncreaseAmount(3.0f));
    EXPECT_FLOAT_EQ(capacity.amount, 8.0f);
    EXPECT_TRUE(capacity.TryIncreaseAmount(2.0f));
    EXPECT_EQ(text.GetText(), "10/10");
    EXPECT_TRUE(sign.ActiveSelf());
    // A quarter of 10 is 2.5, cut to 2, and the same 2 is what leaves the counter, so 8 remain.
    EXPECT_EQ(capacity.LosePercentage(0.25f), 2);
    EXPECT_EQ(text.GetText(), "8/10");

    auto& icons = engine::GameObject::Create("Icons").AddComponent<IconsManager>();
    EXPECT_EQ(icons.GetCPUpgradeText(120, 150), "<sprite=14> 120<sprite=15><color=#24FF00>150");

    engine::GameObject& respawn = engine::GameObject::Create("Respawn");
    auto& sprite = respawn.AddComponent<engine::SpriteRenderer>();
    auto& countdown = respawn.AddComponent<SpriteCircleCountdown>();
    countdown.progressSprite.Reset(&sprite);
    countdown.SetProgress(0.25f);
    // 270 is 360 less the quarter turn of 90 already done.
    EXPECT_FLOAT_EQ(sprite.GetMaterial()->GetFloat("_Arc2"), 270.0f);
}

} // namespace
