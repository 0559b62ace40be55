/*
 * Each test builds a small canvas, sends taps or bare ray-casts at chosen screen points, and
 * checks which button counted a click or which object came first in the hit list. Between them the
 * cases cover drawing order, canvas groups, filtering and forced ray-casters, nested canvases,
 * masks, inactive objects and a camera projection. Canvas points go through ScreenOf, which adds
 * (540, 960) and so holds only at the fixture's 1080x1920 screen with scale 1. The projection test
 * passes raw pixels instead.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Mask.h"

using namespace uitest;

namespace {

// The guided-step ray-caster: only its target may be hit; with no target nothing is.
class OnlyTargetRaycaster : public GraphicRaycaster {
public:
    GameObject* target = nullptr;
    // The base class fills a private list first, so hits already in results are left alone and its
    // own rules still apply: a target that the base class does not hit is not reported here
    // either.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override {
        if (target == nullptr) return;
        std::vector<RaycastResult> mine;
        GraphicRaycaster::Raycast(eventData, mine);
        for (auto& r : mine) {
            // The hit object must be the target itself. A hit on a child graphic of the target is
            // dropped, which works for MakeButton because the Image and the Button share one
            // object.
            if (r.Object() == target) results.push_back(r);
        }
    }
};

class RaycastTest : public UiFixture {
protected:
    int clicksA = 0, clicksB = 0;
    Button* a = nullptr;  // underneath
    Button* b = nullptr;  // on top, same place

    // Builds two 200x100 buttons at the canvas centre. B is created second, so it is the later
    // sibling and lies in front of A. The handlers count into the fixture's members, so a test
    // that taps several times must reset them or add up the totals.
    RectTransform& TwoStackedButtons() {
        RectTransform& canvas = MakeCanvas();
        a = &MakeButton(canvas, "A", {0, 0});
        b = &MakeButton(canvas, "B", {0, 0});
        a->OnClick().Subscribe([this] { ++clicksA; });
        b->OnClick().Subscribe([this] { ++clicksB; });
        return canvas;
    }

    // Returns the first object of a full ray-cast, or nullptr when nothing is hit. No press is
    // sent, so this tests the hit order without involving the buttons' click handling.
    GameObject* TopHit(Vector2 screen) {
        PointerEventData p;
        p.position = screen;
        std::vector<RaycastResult> results;
        Events().RaycastAll(p, results);
        return results.empty() ? nullptr : results.front().Object();
    }
};

} // namespace

TEST_F(RaycastTest, TheFrontMostGraphicTakesThePress) {
    TwoStackedButtons();
    Events().Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
    // The buttons span x -100..100 around the centre, so 300 misses both and the sum stays at the
    // one click from before.
    Events().Tap(ScreenOf({300, 0}));  // outside both
    EXPECT_EQ(clicksA + clicksB, 1);
}

TEST_F(RaycastTest, CanvasGroupsDecideWhetherPressesPassThrough) {
    struct Row {
        const char* what;
        bool outerBlocks, innerBlocks, innerIgnoresParents, outerInteractable;
        int expectA, expectB;
    };
    // When B's groups let presses through, B drops out of the hits and A behind it gets the click.
    // In the last row B still takes the hit but does not react, so neither counter moves.
    const Row rows[] = {
        {"both block", true, true, false, true, 0, 1},
        {"inner passes presses through", true, false, false, true, 1, 0},
        {"outer passes, inner inherits", false, true, false, true, 1, 0},
        {"outer passes, inner ignores parents", false, true, true, true, 0, 1},
        {"not interactable still blocks", true, true, false, false, 0, 0},
    };
    RectTransform& canvas = TwoStackedButtons();
    // B lives inside two nested groups.
    RectTransform& outer = Panel(canvas, "outer", {0, 0}, {400, 400});
    RectTransform& inner = Panel(outer, "inner", {0, 0}, {400, 400});
    // Both panels are centred on the canvas, so B still covers A. They have no Image of their own,
    // so a click can only come from A or B, and since outer was created after A, B stays in front.
    b->GetTransform().SetParent(&inner.GetTransform(), false);
    auto& og = outer.GetGameObject().AddComponent<CanvasGroup>();
    auto& ig = inner.GetGameObject().AddComponent<CanvasGroup>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The counters and all four switches are set again for each row, so no row depends on the
        // one before it.
        clicksA = clicksB = 0;
        og.SetBlocksRaycasts(row.outerBlocks);
        og.SetInteractable(row.outerInteractable);
        ig.SetBlocksRaycasts(row.innerBlocks);
        ig.SetIgnoreParentGroups(row.innerIgnoresParents);
        Events().Tap(ScreenOf({0, 0}));
        EXPECT_EQ(clicksA, row.expectA);
        EXPECT_EQ(clicksB, row.expectB);
    }
}

TEST_F(RaycastTest, AFilteringRaycasterLetsOnlyItsTargetBePressed) {
    // This canvas is put together by hand because MakeCanvas would also add a plain
    // GraphicRaycaster, which would report both buttons whatever the filter says.
    RectTransform& canvas = RectTransform::Create("TutorialCanvas");
    canvas.GetGameObject().AddComponent<Canvas>();
    auto& filter = canvas.GetGameObject().AddComponent<OnlyTargetRaycaster>();
    Button& left = MakeButton(canvas, "left", {-300, 0});
    Button& right = MakeButton(canvas, "right", {300, 0});
    int l = 0, r = 0;
    left.OnClick().Subscribe([&] { ++l; });
    right.OnClick().Subscribe([&] { ++r; });

    Events().Tap(ScreenOf({-300, 0}));
    EXPECT_EQ(l, 0);  // no target: nothing at all
    filter.target = &right.GetGameObject();
    // With the target set to the right button, this tap on the left one still finds nothing. Only
    // the next tap counts.
    Events().Tap(ScreenOf({-300, 0}));
    Events().Tap(ScreenOf({300, 0}));
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 1);
}

TEST_F(RaycastTest, AForcedRaycasterBlocksEveryOtherCanvasUntilItIsSwitchedOff) {
    TwoStackedButtons();
    RectTransform& tutorial = RectTransform::Create("Tutorial");
    tutorial.GetGameObject().AddComponent<Canvas>().SetSortingOrder(-5);  // even when drawn underneath
    auto& forced = tutorial.GetGameObject().AddComponent<OnlyTargetRaycaster>();
    forced.SetForced(true);
    Button& next = MakeButton(tutorial, "Next", {0, -500});
    int nextClicks = 0;
    next.OnClick().Subscribe([&] { ++nextClicks; });
    // The target has to be set before the taps below, because the filter would otherwise drop Next
    // along with everything else.
    forced.target = &next.GetGameObject();

    Events().Tap(ScreenOf({0, 0}));  // the HUD buttons are blocked
    EXPECT_EQ(clicksA + clicksB, 0);
    // The point is (40, 1760) on the screen, clear of all three buttons, so only the forced
    // ray-caster can make the pointer count as over the UI. The same 3 is passed to the down, the
    // query and the up, so all of them concern one pointer.
    Events().PointerDown(ScreenOf({-500, 800}), 3);
    EXPECT_TRUE(Events().IsPointerOverGameObject(3));  // world input stays off too
    Events().PointerUp(ScreenOf({-500, 800}), 3);
    Events().Tap(ScreenOf({0, -500}));
    EXPECT_EQ(nextClicks, 1);

    // Once it is disabled the HUD gets its presses back: B counts its first click, and the empty
    // point that was claimed above is no longer over the UI.
    forced.SetEnabled(false);
    Events().Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicksB, 1);
    EXPECT_FALSE(Events().IsScreenPointOverUi(ScreenOf({-500, 800})));
}

TEST_F(RaycastTest, ADisabledRaycasterMakesItsCanvasUnpressable) {
    TwoStackedButtons();
    // The ray-caster sits on the canvas object, not on the button, so it is reached through the
    // button's canvas.
    auto* rc = a->Rect().GetCanvas()->GetGameObject().GetComponent<GraphicRaycaster>();
    rc->SetEnabled(false);
    Events().Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicksA + clicksB, 0);
    rc->SetEnabled(true);
    Events().Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicksB, 1);
}

// The button names describe the end state. At first "under" wins because its canvas has order 10
// against 0, and "over" comes out in front only while it carries its own canvas with order 20.
TEST_F(RaycastTest, HigherSortingOrderWinsAndOverrideSortingLiftsANestedCanvas) {
    RectTransform& low = MakeCanvas("Low", 0);
    RectTransform& high = MakeCanvas("High", 10);
    Button& under = MakeButton(high, "under", {0, 0});
    Button& over = MakeButton(low, "over", {0, 0});
    EXPECT_EQ(TopHit(ScreenOf({0, 0})), &under.GetGameObject());
    auto& lifted = over.GetGameObject().AddComponent<Canvas>();
    lifted.SetOverrideSorting(true);
    lifted.SetSortingOrder(20);
    EXPECT_EQ(TopHit(ScreenOf({0, 0})), &over.GetGameObject());
    GameObject::Destroy(&lifted);
    // The step runs between the destroy and the next hit test, so the check sees the button back
    // under its parent canvas's order of 0, behind 10 again.
    runtime.Step();
    EXPECT_EQ(TopHit(ScreenOf({0, 0})), &under.GetGameObject());
}

TEST_F(RaycastTest, MasksClipHitsOnTheirChildren) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& view = Panel(canvas, "view", {0, 0}, {200, 200});
    AddImage(view);
    // Hiding the mask's own graphic must not stop it from clipping.
    view.GetGameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
    Button& wide = MakeButton(view, "wide", {0, 0}, {800, 100});
    // The view spans x -100..100 and the button -400..400. At 50 both contain the point and the
    // child is in front, while 300 lies on the button but outside the mask and so hits nothing.
    EXPECT_EQ(TopHit(ScreenOf({50, 0})), &wide.GetGameObject());
    EXPECT_EQ(TopHit(ScreenOf({300, 0})), nullptr);
}

TEST_F(RaycastTest, RaycastTargetOffAndInactiveObjectsAreTransparent) {
    TwoStackedButtons();
    b->GetGameObject().GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(TopHit(ScreenOf({0, 0})), &a->GetGameObject());
    // B is still active here but no longer a ray-cast target, so with A inactive nothing is left
    // to hit.
    a->GetGameObject().SetActive(false);
    EXPECT_EQ(TopHit(ScreenOf({0, 0})), nullptr);
}

TEST_F(RaycastTest, WorldSpaceCanvasesAreHitThroughTheCameraProjection) {
    // A camera looking down +z from the origin; 100 pixels per unit at distance 1.
    Ui().SetWorldToScreen([](Vector3 w, Vector3& s) {
        // Returning false says that the point has no place on the screen. It also keeps z away
        // from zero before the divisions below.
        if (w.z <= 0.01f) return false;
        // The board's top right corner at (1, 0.5, 2) lands on 540 + 50 = 590 and 960 + 25 = 985.
        s = Vector3(540 + w.x / w.z * 100, 960 + w.y / w.z * 100, w.z);
        return true;
    });
    RectTransform& world = RectTransform::Create("HealthBar");
    world.GetGameObject().AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
    world.GetGameObject().AddComponent<GraphicRaycaster>();
    world.SetSizeDelta({2, 1});
    world.GetTransform().SetPosition({0, 0, 2});
    Button& btn = MakeButton(world, "btn", {0, 0}, {2, 1});
    // 2 x 1 units at distance 2: 100 x 50 pixels around the centre.
    EXPECT_EQ(TopHit({580, 970}), &btn.GetGameObject());
    // This is 60 pixels right of the centre, beyond the half width of 50. The hit above was 40
    // right and 10 up, inside the half sizes of 50 and 25.
    EXPECT_EQ(TopHit({600, 960}), nullptr);
    // At z = -2 the projection returns false, so even the centre pixel must miss.
    world.GetTransform().SetPosition({0, 0, -2});  // behind the camera
    EXPECT_EQ(TopHit({540, 960}), nullptr);
}
