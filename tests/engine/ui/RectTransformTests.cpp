/*
 * These tests set anchors, pivots, sizes, scales or the screen size, then compare the resulting
 * world corners and positions with numbers worked out by hand. World units equal screen pixels
 * here because the canvases are overlays whose root carries the scale factor. The later tests also
 * check that changes made through the plain transform or the screen size reach the rectangle.
 * Tests that resize the screen leave it to the fixture's destructor to put 1080x1920 back.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace uitest;

namespace {

// Compares x and y within a thousandth and ignores z.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

class RectTransformTest : public UiFixture {};

} // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    struct Row {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector2 expectMin, expectMax;  // world corners, parent at 0..400 x 0..300 in canvas space
    };
    // The size is the anchor span plus sizeDelta. For the stretched row that is 400 - 20 = 380 by
    // 300 - 40 = 260, centred on (200, 150), which gives 10..390 and 20..280. For the top strip
    // the anchors have no height, so it is 60 high and hangs from its pivot at y = 300 down to
    // 240.
    const Row rows[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 125}, {250, 175}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {295, 245}, {395, 295}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {390, 280}},
        {"stretched width, top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {0, 240}, {400, 300}},
        {"pivot moves the box, not the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {200, 100}, {300, 150}},
    };
    RectTransform& canvas = MakeCanvas();
    RectTransform& parent = Panel(canvas, "parent", {0, 0}, {400, 300});
    // Panel leaves the parent centred on the canvas. Anchors and pivot both have to move to the
    // corner before position (0, 0) puts the parent's bottom left at the world origin.
    parent.SetAnchors({0, 0}, {0, 0});
    parent.SetPivot({0, 0});
    parent.SetAnchoredPosition({0, 0});  // bottom-left of the screen: world = canvas pixels
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RectTransform& rt = RectTransform::Create(row.what, &parent);
        rt.SetAnchors(row.anchorMin, row.anchorMax);
        rt.SetPivot(row.pivot);
        rt.SetAnchoredPosition(row.anchoredPosition);
        rt.SetSizeDelta(row.sizeDelta);
        auto c = rt.GetWorldCorners();
        // Corner 0 is the bottom left and corner 2 the top right, so these two fix the whole
        // unrotated box.
        ExpectNear(c[0], Vector3(row.expectMin.x, row.expectMin.y, 0));
        ExpectNear(c[2], Vector3(row.expectMax.x, row.expectMax.y, 0));
        EXPECT_NEAR(rt.GetRect().width, row.expectMax.x - row.expectMin.x, 1e-3f);
    }
}

TEST_F(RectTransformTest, WorldCornersAreBottomLeftTopLeftTopRightBottomRightWithScaleAndRotation) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& rt = Panel(canvas, "box", {0, 0}, {200, 100});
    auto c = rt.GetWorldCorners();
    ExpectNear(c[0], {440, 910, 0});
    ExpectNear(c[1], {440, 1010, 0});
    ExpectNear(c[2], {640, 1010, 0});
    ExpectNear(c[3], {640, 910, 0});

    // The scale applies before the turn. The bottom left offset (-100, -50) becomes (-200, -50),
    // and a quarter turn makes it (50, -200), so corner 0 ends at (590, 760). The corners keep the
    // box's own order, so after the turn corner 0 is no longer at the left on the screen.
    rt.SetLocalScale({2, 1, 1});
    rt.SetLocalZRotation(90);
    EXPECT_NEAR(rt.LocalZRotation(), 90.0f, 1e-3f);
    c = rt.GetWorldCorners();
    // Scaled to 400x100 then turned a quarter counter-clockwise about the centre (540, 960).
    ExpectNear(c[0], {590, 760, 0});
    ExpectNear(c[1], {490, 760, 0});
    ExpectNear(c[2], {490, 1160, 0});
    ExpectNear(c[3], {590, 1160, 0});
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndParentEdgeInsets) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& parent = Panel(canvas, "parent", {0, 0}, {400, 300});
    RectTransform& rt = RectTransform::Create("child", &parent);
    // These anchors span half the parent's width and its full height, 200 by 300, and that span is
    // subtracted when a wanted size is turned into sizeDelta.
    rt.SetAnchors({0.25f, 0}, {0.75f, 1});
    rt.SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
    rt.SetSizeWithCurrentAnchors(Axis::Vertical, 100);
    EXPECT_NEAR(rt.SizeDelta().x, 100.0f, 1e-4f);   // 300 - 0.5 * 400
    EXPECT_NEAR(rt.SizeDelta().y, -200.0f, 1e-4f);  // 100 - 300
    EXPECT_NEAR(rt.GetRect().width, 300.0f, 1e-4f);
    EXPECT_NEAR(rt.GetRect().height, 100.0f, 1e-4f);

    rt.SetInsetAndSizeFromParentEdge(Edge::Top, 10, 50);
    auto c = rt.GetWorldCorners();
    // Measuring against the parent's own corners keeps the check independent of where the parent
    // lies: the child's top must be 10 below the parent's, and its height 50.
    auto p = parent.GetWorldCorners();
    EXPECT_NEAR(c[1].y, p[1].y - 10, 1e-3f);
    EXPECT_NEAR(c[1].y - c[0].y, 50, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& rt = Panel(canvas, "box", {100, 50}, {10, 10});
    Vector3 world = rt.GetTransform().Position();
    EXPECT_NEAR(world.x, 640, 1e-3f);
    // World y goes from 960 + 50 = 1010 to 980, so the anchored y must read 20. It is read before
    // any refresh, which means the change has to be visible at once.
    rt.GetTransform().SetPosition(world + Vector3(0, -30, 0));  // e.g. a panel placed 30 below a slot
    EXPECT_NEAR(rt.AnchoredPosition().x, 100, 1e-3f);
    EXPECT_NEAR(rt.AnchoredPosition().y, 20, 1e-3f);
    // A layout pass must keep the moved place and not restore the old anchored position.
    Ui().Refresh();
    EXPECT_NEAR(rt.GetTransform().Position().y, world.y - 30, 1e-3f);
}

TEST_F(RectTransformTest, CanvasScalerFitsTheReferenceResolutionToTheScreen) {
    struct Row {
        int w, h;
        float match;
        float expectScale;
    };
    // A match of 0 takes the width ratio, such as 720 / 1080, and 1 takes the height ratio, 2400 /
    // 1920 = 1.25. In the last row the ratios are 2 and 1, and halfway gives the square root of 2,
    // so the blend is geometric; a plain average would give 1.5.
    const Row rows[] = {
        {1080, 1920, 0.0f, 1.0f},
        {720, 1280, 0.0f, 0.6666667f},
        {1080, 2400, 0.0f, 1.0f},    // taller phone, width matched
        {1080, 2400, 1.0f, 1.25f},   // height matched
        {2160, 1920, 0.5f, 1.4142135f},
    };
    RectTransform& canvas = MakeCanvas();
    auto* scaler = canvas.GetGameObject().GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->ReferenceResolution(), Vector2(1080, 1920));
    EXPECT_EQ(scaler->MatchWidthOrHeight(), 0.0f);
    for (const Row& row : rows) {
        Screen::SetSize(row.w, row.h);
        scaler->SetMatchWidthOrHeight(row.match);
        Ui().Refresh();
        float f = canvas.GetGameObject().GetComponent<Canvas>()->ScaleFactor();
        EXPECT_NEAR(f, row.expectScale, 1e-4f);
        // The canvas measures itself in scaled units: at 1.25 a screen 1080 wide is 864 units,
        // while its centre stays in the middle of the screen.
        EXPECT_NEAR(canvas.GetRect().width, static_cast<float>(row.w) / row.expectScale, 1e-2f);
        EXPECT_NEAR(canvas.GetTransform().LocalScale().x, row.expectScale, 1e-4f);
        EXPECT_NEAR(canvas.GetTransform().Position().x, static_cast<float>(row.w) / 2.0f, 1e-3f);
    }
}

TEST_F(RectTransformTest, ScreenSizeChangeReachesStretchedChildren) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& bar = RectTransform::Create("bar", &canvas);
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({0, 100});
    // The bar is laid out once at the old height, so the second refresh has to move a child that
    // was already placed. The width does not change, so the scale stays 1 and the top edge goes
    // from 1920 to 2400.
    Ui().Refresh();
    Screen::SetSize(1080, 2400);
    Ui().Refresh();
    auto c = bar.GetWorldCorners();
    EXPECT_NEAR(c[1].y, 2400, 1e-2f);
    EXPECT_NEAR(c[2].x - c[1].x, 1080, 1e-2f);
}
