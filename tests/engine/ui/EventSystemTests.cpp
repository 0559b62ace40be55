/*
 * Feeds taps, presses, moves and lifts to the UI event system and checks which widget responds.
 * The fixture builds a canvas with one button and counts its clicks, and the tests aim at screen
 * points on or off that button. They cover blocked and cancelled clicks, listener changes, pointer
 * identity, state tints, toggles and scroll dragging. Several checks run straight after the input
 * call, with no frame stepped in between, while the tint and this-frame checks do step the
 * runtime.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace uitest;

namespace {

class EventSystemTest : public UiFixture {
protected:
    RectTransform* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        canvas = &MakeCanvas();
        button = &MakeButton(*canvas, "Play", {0, 0});
        // The listener captures this and adds to the fixture's own counter. GoogleTest builds a
        // new fixture for each test, so the count starts at 0.
        button->OnClick().Subscribe([this] { ++clicks; });
    }
    Vector2 On() const { return ScreenOf({0, 0}); }
    // Far enough from the button at the canvas origin that a pointer here is not over it.
    Vector2 Off() const { return ScreenOf({400, 400}); }
};

} // namespace

TEST_F(EventSystemTest, AClickReachesItsListenerOnlyWhileTheButtonIsInteractable) {
    Events().Tap(On());
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Events().Tap(On());
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    Events().PointerDown(On());
    button->SetInteractable(false);  // switched off while held: the lift does not click
    Events().PointerUp(On());
    EXPECT_EQ(clicks, 1);
    // The button's own flag is on again here, so the CanvasGroup added next is the sole reason the
    // following tap is blocked.
    button->SetInteractable(true);
    button->GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    Events().Tap(On());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Press());
}

TEST_F(EventSystemTest, ListenersAreAddedAndRemovedAtRunTime) {
    int other = 0;
    EventToken token = button->OnClick().Subscribe([&] { ++other; });
    Events().Tap(On());
    EXPECT_EQ(other, 1);
    button->OnClick().Unsubscribe(token);
    Events().Tap(On());
    EXPECT_EQ(other, 1);
    EXPECT_EQ(clicks, 2);
    // A listener that removes itself during the click (the hand pointer does) runs once.
    EventToken self = 0;
    // The token must be captured by reference: it gets its value after Subscribe returns, and a
    // copy would still hold 0 when the click comes. The first tap raises the count from 1 to 2,
    // the second leaves it there.
    self = button->OnClick().Subscribe([&] { ++other; button->OnClick().Unsubscribe(self); });
    Events().Tap(On());
    Events().Tap(On());
    EXPECT_EQ(other, 2);
    button->OnClick().Clear();
    Events().Tap(On());
    // Clear also drops the fixture's listener, so its count stays at the four taps made before it.
    EXPECT_EQ(clicks, 4);
}

TEST_F(EventSystemTest, PressAndLiftMustHappenOnTheSameButton) {
    Events().PointerDown(On());
    Events().PointerMove(Off());
    Events().PointerUp(Off());
    EXPECT_EQ(clicks, 0);
    // The reverse case: a lift over the button does not count when the press began elsewhere.
    Events().PointerDown(Off());
    Events().PointerUp(On());
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, SwitchedOffTheEventSystemIgnoresAllInputAndReleasesHeldPointers) {
    Events().PointerDown(On());
    EXPECT_TRUE(Events().IsPointerOverGameObject(0));
    Events().SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), nullptr);
    EXPECT_FALSE(button->IsPressed());
    // This lift belongs to a press that was released on switching off, so it must not complete a
    // click.
    Events().PointerUp(On());
    Events().Tap(On());
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Events().IsPointerOverGameObject(0));
    EXPECT_FALSE(Events().PrimaryPointerDownThisFrame());
    Events().SetEnabled(true);
    EXPECT_EQ(EventSystem::Current(), &Events());
    Events().Tap(On());
    EXPECT_EQ(clicks, 1);
    Events().GetGameObject().SetActive(false);  // deactivating the object is the same switch
    Events().Tap(On());
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PrimaryPointerWentDownThisFrameOnlyInThatFrame) {
    runtime.Step();
    EXPECT_FALSE(Events().PrimaryPointerDownThisFrame());
    // Finger 7 becomes primary by being the first one down, whatever its number. It presses empty
    // space, which still counts as a pointer down.
    Events().PointerDown(Off(), 7);
    EXPECT_TRUE(Events().PrimaryPointerDownThisFrame());
    EXPECT_EQ(Events().PrimaryPointerId(), 7);
    EXPECT_FALSE(Events().IsPointerOverGameObject(7));
    runtime.Step();
    EXPECT_FALSE(Events().PrimaryPointerDownThisFrame());
    Events().PointerDown(On(), 8);  // a second finger is not primary
    EXPECT_FALSE(Events().PrimaryPointerDownThisFrame());
    EXPECT_TRUE(Events().IsPointerOverGameObject(8));
    EXPECT_TRUE(Events().PrimaryPointerHeld());
    Events().PointerUp(Off(), 7);
    Events().PointerUp(On(), 8);
    // The one click comes from finger 8, which pressed and lifted on the button: a pointer need
    // not be primary to click.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Events().IsPointerOverGameObject(99));  // unknown finger
}

TEST_F(EventSystemTest, PressedStateTintsTheTargetGraphicAndDisabledGreysIt) {
    Image* target = button->GetGameObject().GetComponent<Image>();
    EXPECT_EQ(button->TargetGraphic(), target);
    ColorBlock colors;
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    Events().PointerDown(On());
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    // On scaled time the 0.1 s fade would need 0.1 / 0.0001 = 1000 s, so reaching the full tint in
    // ten frames proves it ignores the scale.
    Time::SetTimeScale(0.0001f);  // the fade runs in real time, as menus pause the game
    runtime.StepFrames(10);
    EXPECT_EQ(target->Tint(), Color(0.5f, 0.5f, 0.5f, 1));
    Events().PointerUp(On());
    button->SetInteractable(false);
    runtime.StepFrames(10);
    // The scale is set through a static call, so it is put back here. The checks above are
    // EXPECTs, which do not leave the test early and skip this line.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(target->Tint(), Color(0.2f, 0.2f, 0.2f, 0.5f));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ToggleFlipsOnClickAndRaisesValueChanged) {
    RectTransform& rt = Panel(*canvas, "Vibration", {0, 400}, {100, 100});
    AddImage(rt);
    auto& toggle = rt.GetGameObject().AddComponent<Toggle>();
    RectTransform& checkRt = Panel(rt, "check", {0, 0}, {50, 50});
    Image& check = AddImage(checkRt);
    toggle.SetCheckGraphic(&check);
    std::vector<bool> seen;
    toggle.OnValueChanged().Subscribe([&](bool on) { seen.push_back(on); });
    Events().Tap(ScreenOf({0, 400}));  // the check mark child passes the click to its toggle
    Events().Tap(ScreenOf({0, 400}));
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);  // no change, no event
    // Switches the toggle off without an event: the list of seen values stays at three, yet the
    // check mark still turns transparent.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(check.Tint().a, 0.0f);
}

TEST_F(EventSystemTest, DraggingAScrollViewScrollsItAndCancelsTheClickOnTheRowBelow) {
    RectTransform& view = Panel(*canvas, "view", {0, 0}, {400, 400});
    AddImage(view);
    auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    RectTransform& content = RectTransform::Create("content", &view);
    // Anchored across the top edge with its pivot at the top, the content is as wide as the view
    // and 1000 high. In a view 400 high that leaves 600 to scroll, and its anchored y runs from 0
    // at the top to 600 at the bottom.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 1000});
    scroll.SetContent(&content);
    Button& row = MakeButton(content, "row", {0, 400}, {400, 200});  // 100 below the top
    int rowClicks = 0;
    row.OnClick().Subscribe([&] { ++rowClicks; });
    std::vector<float> positions;
    scroll.OnValueChanged().Subscribe([&](Vector2 p) { positions.push_back(p.y); });
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4f);  // top of the list

    // This point is 100 below the top of the view, which is the middle of the row while the list
    // is unscrolled, so the press lands on the row's button.
    Vector2 start = ScreenOf({0, 100});
    Events().PointerDown(start);
    Events().PointerMove(start + Vector2(0, 5));    // under the threshold: still a press
    Events().PointerMove(start + Vector2(0, 305));  // drag the list up by 305 pixels
    Events().PointerUp(start + Vector2(0, 305));
    EXPECT_EQ(rowClicks, 0);
    // The list moves 300, not 305, as the first 5 pixels passed while it was still a press. The
    // normalized position is then 1 - 300 / 600 = 0.5.
    EXPECT_NEAR(content.AnchoredPosition().y, 300.0f, 1e-3f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-4f);
    // Must stop the test on failure, because back() on an empty vector is undefined.
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back(), 0.5f, 1e-4f);

    scroll.StopMovement();
    scroll.SetVerticalNormalizedPosition(0.0f);  // bottom
    EXPECT_NEAR(content.AnchoredPosition().y, 600.0f, 1e-3f);
    EXPECT_NEAR(positions.back(), 0.0f, 1e-4f);
    Events().PointerDown(start);
    Events().PointerMove(start + Vector2(0, 500));  // past the end: clamped
    Events().PointerUp(start + Vector2(0, 500));
    EXPECT_NEAR(content.AnchoredPosition().y, 600.0f, 1e-3f);
}
