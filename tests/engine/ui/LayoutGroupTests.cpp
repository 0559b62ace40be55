/*
 * Checks the sizes and positions that layout groups give their children. A test builds a group
 * with numbered children, adjusts its settings or adds layout elements, refreshes the UI and
 * measures each child from the group's top-left corner. Settings take effect at a refresh or a
 * forced rebuild, so measurements taken before that still show the old layout.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace uitest;

namespace {

class LayoutGroupTest : public UiFixture {
protected:
    // Top-left of a child relative to the top-left of its group, y growing down.
    static Vector2 OffsetInGroup(RectTransform& group, RectTransform& child) {
        // Corner 1 is the top-left one. World y grows upwards, so the subtraction is turned round
        // for y to make offsets grow downwards.
        auto g = group.GetWorldCorners();
        auto c = child.GetWorldCorners();
        return {c[1].x - g[1].x, g[1].y - c[1].y};
    }
    static Vector2 SizeOf(RectTransform& rt) { return rt.GetRect().Size(); }

    RectTransform* group = nullptr;
    std::vector<RectTransform*> children;

    // Builds the canvas, the group with its layout component G, and then the children, without
    // running a layout. Call it once per test: it overwrites group but appends to children, so a
    // second call would leave the first group's children at the front.
    template <class G>
    G& MakeGroup(Vector2 size, int count, Vector2 childSize = {50, 40}) {
        RectTransform& canvas = MakeCanvas();
        group = &Panel(canvas, "group", {0, 0}, size);
        G& g = group->GetGameObject().AddComponent<G>();
        for (int i = 0; i < count; ++i) children.push_back(&Panel(*group, "c" + std::to_string(i), {0, 0}, childSize));
        return g;
    }
};

} // namespace

TEST_F(LayoutGroupTest, VerticalGroupWithForceExpandSharesTheHeight) {
    auto& g = MakeGroup<VerticalLayoutGroup>({300, 400}, 3);
    // The order is left, right, top, bottom: the checks expect 10 on the left, 30 on top, 10 + 20
    // off the width and 30 + 40 off the height.
    g.SetPadding({10, 20, 30, 40});
    g.SetSpacing(5);
    Ui().Refresh();
    // Height 400 - 70 padding - 10 spacing = 320 shared by three flexible children.
    float h = 320.0f / 3.0f;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(SizeOf(*children[i]).y, h, 1e-3f);
        EXPECT_NEAR(SizeOf(*children[i]).x, 270.0f, 1e-3f);  // width 300 - 30, also forced
        Vector2 off = OffsetInGroup(*group, *children[i]);
        EXPECT_NEAR(off.x, 10.0f, 1e-3f);
        // With h about 106.67, the children start at 30, 141.67 and 253.33.
        EXPECT_NEAR(off.y, 30.0f + static_cast<float>(i) * (h + 5.0f), 1e-3f);
    }
}

TEST_F(LayoutGroupTest, HorizontalGroupGivesPreferredSizesThenSharesTheRestAmongFlexibleChildren) {
    auto& g = MakeGroup<HorizontalLayoutGroup>({600, 100}, 3);
    g.SetChildForceExpandWidth(false);
    g.SetChildForceExpandHeight(false);
    children[0]->GetGameObject().AddComponent<LayoutElement>().SetPreferredWidth(100);
    auto& e1 = children[1]->GetGameObject().AddComponent<LayoutElement>();
    e1.SetPreferredWidth(100);
    e1.SetFlexibleWidth(1);
    auto& e2 = children[2]->GetGameObject().AddComponent<LayoutElement>();
    e2.SetPreferredWidth(100);
    e2.SetFlexibleWidth(3);
    e2.SetPreferredHeight(30);
    Ui().Refresh();
    // 300 spare: one part to child 1, three parts to child 2.
    EXPECT_NEAR(SizeOf(*children[0]).x, 100.0f, 1e-3f);
    // A quarter of the spare 300 gives 100 + 75 = 175, and three quarters give child 2 100 + 225 =
    // 325. Child 2 therefore starts at 100 + 175 = 275.
    EXPECT_NEAR(SizeOf(*children[1]).x, 175.0f, 1e-3f);
    EXPECT_NEAR(SizeOf(*children[2]).x, 325.0f, 1e-3f);
    EXPECT_NEAR(OffsetInGroup(*group, *children[2]).x, 275.0f, 1e-3f);
    EXPECT_NEAR(SizeOf(*children[2]).y, 30.0f, 1e-3f);  // not expanded, preferred height
    EXPECT_NEAR(SizeOf(*children[0]).y, 0.0f, 1e-3f);   // no opinion, no expansion

    // Force-expand makes everyone flexible (at least 1): 300 spare over 1 + 1 + 3.
    g.SetChildForceExpandWidth(true);
    Ui().Refresh();
    // One part is now 300 / 5 = 60: 100 + 60 for the first two children and 100 + 180 for the
    // third, which fills the 600 exactly.
    EXPECT_NEAR(SizeOf(*children[0]).x, 160.0f, 1e-3f);
    EXPECT_NEAR(SizeOf(*children[1]).x, 160.0f, 1e-3f);
    EXPECT_NEAR(SizeOf(*children[2]).x, 280.0f, 1e-3f);
}

TEST_F(LayoutGroupTest, ForceExpandWithoutSizeControlSpreadsChildrenAndKeepsTheirSizes) {
    auto& g = MakeGroup<HorizontalLayoutGroup>({600, 100}, 3, {100, 40});
    // Without size control the group places its children but does not resize them, so they keep
    // the 100 by 40 they were made with.
    g.SetChildControlWidth(false);
    g.SetChildControlHeight(false);
    g.SetChildAlignment(TextAnchor::MiddleCenter);
    Ui().Refresh();
    // Cells of 200 each; a 100-wide child sits in the middle of its cell.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(SizeOf(*children[i]).x, 100.0f, 1e-3f);
        // The margin in a cell is (200 - 100) / 2 = 50 across, and (100 - 40) / 2 = 30 down.
        EXPECT_NEAR(OffsetInGroup(*group, *children[i]).x, 50.0f + 200.0f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(OffsetInGroup(*group, *children[i]).y, 30.0f, 1e-3f);
    }
    g.SetChildForceExpandWidth(false);
    Ui().Refresh();
    // Packed and centred: 300 of content in 600.
    EXPECT_NEAR(OffsetInGroup(*group, *children[0]).x, 150.0f, 1e-3f);
    EXPECT_NEAR(OffsetInGroup(*group, *children[2]).x, 350.0f, 1e-3f);
}

TEST_F(LayoutGroupTest, GridFillsRowsOfTheFixedColumnCount) {
    auto& g = MakeGroup<GridLayoutGroup>({500, 500}, 5);
    g.SetCellSize({100, 80});
    g.SetSpacing({10, 20});
    g.SetConstraint(GridConstraint::FixedColumnCount);
    // Four cells would fit in the width, 4 * 100 + 3 * 10 = 430, so rows of two can come only from
    // the constraint.
    g.SetConstraintCount(2);
    Ui().Refresh();
    // Columns are 100 + 10 = 110 apart and rows 80 + 20 = 100 apart. The fifth child stands alone
    // in a third row.
    const Vector2 expected[] = {{0, 0}, {110, 0}, {0, 100}, {110, 100}, {0, 200}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SizeOf(*children[i]), Vector2(100, 80));
        Vector2 off = OffsetInGroup(*group, *children[i]);
        EXPECT_NEAR(off.x, expected[i].x, 1e-3f);
        EXPECT_NEAR(off.y, expected[i].y, 1e-3f);
    }
    // Three rows and the two gaps between them: 3 * 80 + 2 * 20 = 280.
    EXPECT_NEAR(g.PreferredSize(Axis::Vertical), 280.0f, 1e-3f);
}

TEST_F(LayoutGroupTest, ContentSizeFitterSizesAListToItsRows) {
    // The group starts only 10 high, so the height measured below must come from the fitter.
    auto& g = MakeGroup<VerticalLayoutGroup>({300, 10}, 4);
    g.SetChildForceExpandHeight(false);
    g.SetSpacing(10);
    for (RectTransform* c : children) c->GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(50);
    auto& fitter = group->GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(FitMode::PreferredSize);
    Ui().Refresh();
    EXPECT_NEAR(SizeOf(*group).y, 4 * 50 + 3 * 10, 1e-3f);

    // A new row is picked up at the next refresh; a hidden row drops out.
    RectTransform& extra = Panel(*group, "extra", {0, 0}, {10, 10});
    extra.GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(50);
    // One row comes and one goes, so the total stays at 230 and cannot show the change. The
    // offsets do: child 1 moves up to 0 and the new row follows three rows of 50 + 10, at 180.
    children[0]->GetGameObject().SetActive(false);
    Ui().Refresh();
    EXPECT_NEAR(SizeOf(*group).y, 4 * 50 + 3 * 10, 1e-3f);
    EXPECT_NEAR(OffsetInGroup(*group, *children[1]).y, 0.0f, 1e-3f);
    EXPECT_NEAR(OffsetInGroup(*group, extra).y, 180.0f, 1e-3f);
}

TEST_F(LayoutGroupTest, MarkForRebuildWaitsForTheRefreshAndImmediateRebuildDoesNot) {
    auto& g = MakeGroup<VerticalLayoutGroup>({300, 300}, 2);
    Ui().Refresh();
    g.SetSpacing(100);  // marks the layout
    EXPECT_TRUE(LayoutRebuilder::HasPending());
    // Still the old layout, 300 / 2 = 150 each. The forced rebuild then gives (300 - 100) / 2 =
    // 100, with the second child at 100 + 100 = 200.
    EXPECT_NEAR(SizeOf(*children[0]).y, 150.0f, 1e-3f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
    EXPECT_NEAR(SizeOf(*children[0]).y, 100.0f, 1e-3f);
    EXPECT_NEAR(OffsetInGroup(*group, *children[1]).y, 200.0f, 1e-3f);
    // World positions follow at once, without waiting for a frame.
    EXPECT_NEAR(children[1]->GetTransform().Position().y, group->GetWorldCorners()[1].y - 250.0f, 1e-3f);
}

TEST_F(LayoutGroupTest, IgnoredChildrenKeepTheirPlace) {
    auto& g = MakeGroup<VerticalLayoutGroup>({300, 300}, 2);
    (void)g;
    children[0]->GetGameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    Ui().Refresh();
    // The ignored child keeps the size it was created with and takes no share, so the other one
    // gets the full 300.
    EXPECT_EQ(SizeOf(*children[0]), Vector2(50, 40));
    EXPECT_NEAR(SizeOf(*children[1]).y, 300.0f, 1e-3f);
}
