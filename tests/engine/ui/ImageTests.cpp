/*
 * Checks what images put into the 2D draw list. Tests place images on canvases, have the UI system
 * build the list, and measure its triangles or read its commands and vertices. The last test steps
 * a runtime of its own to check how the list enters and leaves the shared draw queue.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/IconAtlas.h"

using namespace uitest;

namespace {

class ImageTest : public UiFixture {
protected:
    // Total screen area of the triangles drawn, and their bounding box.
    static float Area(const Draw2DList& list, Rect* bounds = nullptr) {
        // Each index triple is one triangle, with half the absolute cross product as its area, so
        // winding does not matter. Overlapping triangles count twice, so a fill that draws a part
        // two times misses its expected area.
        float area = 0.0f;
        // Inverted limits, so the first vertex replaces all four. An empty list leaves them
        // inverted, and the bounds then mean nothing.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            Vector2 a = list.vertices[list.indices[i]].position;
            Vector2 b = list.vertices[list.indices[i + 1]].position;
            Vector2 c = list.vertices[list.indices[i + 2]].position;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
            for (Vector2 p : {a, b, c}) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
        }
        if (bounds != nullptr) *bounds = Rect::MinMaxRect(x0, y0, x1, y1);
        return area;
    }
};

} // namespace

TEST_F(ImageTest, FillAmountShowsThatShareOfTheImage) {
    struct Row {
        const char* what;
        FillMethod method;
        int origin;
        float amount;
        float expectArea;  // of a 200x100 image
    };
    const Row rows[] = {
        {"horizontal half", FillMethod::Horizontal, 0, 0.5f, 10000},
        {"horizontal from the right", FillMethod::Horizontal, 1, 0.25f, 5000},
        {"vertical", FillMethod::Vertical, 0, 0.3f, 6000},
        {"radial quarter", FillMethod::Radial360, 2, 0.25f, 5000},
        {"radial two thirds", FillMethod::Radial360, 0, 0.75f, 15000},
        {"radial full", FillMethod::Radial360, 0, 1.0f, 20000},
        {"empty", FillMethod::Radial360, 0, 0.0f, 0},
    };
    RectTransform& canvas = MakeCanvas();
    RectTransform& rt = Panel(canvas, "bar", {0, 0}, {200, 100});
    Image& img = AddImage(rt);
    img.SetType(ImageType::Filled);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // One image serves for all rows, so method, origin and amount are set every time and
        // nothing carries over from the row before.
        img.SetFillMethod(row.method);
        img.SetFillOrigin(row.origin);
        img.SetFillAmount(row.amount);
        EXPECT_NEAR(Area(Ui().BuildDrawList()), row.expectArea, 1.0f);
    }
    // Area cannot tell which end is kept, so this case checks the bounds: 25% of 200 is 50, and
    // 640 - 50 = 590.
    img.SetFillMethod(FillMethod::Horizontal);
    img.SetFillOrigin(OriginHorizontal::Right);
    img.SetFillAmount(0.25f);
    Rect bounds;
    Area(Ui().BuildDrawList(), &bounds);
    EXPECT_NEAR(bounds.xMin(), 590.0f, 1e-3f);  // the right quarter of 440..640
    EXPECT_NEAR(bounds.xMax(), 640.0f, 1e-3f);
}

TEST_F(ImageTest, DrawListCarriesColourTextureAndCanvasOrder) {
    // The canvas with the higher order is created first, so creation order alone would give the
    // opposite sequence.
    RectTransform& top = MakeCanvas("Top", 5);
    RectTransform& bottom = MakeCanvas("Bottom", 0);
    AddImage(Panel(top, "red", {0, 0}, {10, 10}), Color::Red());
    Image& icon = AddImage(Panel(bottom, "icon", {0, 0}, {10, 10}));
    icon.SetSprite(IconAtlas::Shared()->Get(static_cast<int>(IconId::Gem)));
    auto& group = bottom.GetGameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    const Draw2DList& list = Ui().BuildDrawList();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, IconAtlas::Shared()->Get(5)->Texture());  // lower order first
    EXPECT_EQ(list.commands[1].texture, nullptr);
    EXPECT_EQ(list.vertices[list.indices[list.commands[1].firstIndex]].color, Color32(255, 0, 0, 255));
    // The group's alpha of 0.5 reaches the vertices: 255 * 0.5 = 127.5, rounded to 128.
    EXPECT_EQ(list.vertices[list.indices[0]].color.a, 128);
}

TEST_F(ImageTest, RenderSubmitsOneListPerFrameAndWithdrawsItWhenTheSystemGoes) {
    // The queue is static, so lists left from elsewhere would spoil the count.
    Draw2DQueue::Clear();
    {
        Runtime local;
        auto& ui = local.GetSystem<UiSystem>();
        ui.SetDrawWhenHeadless(true);
        RectTransform& canvas = MakeCanvas();
        AddImage(Panel(canvas, "x", {0, 0}, {10, 10}));
        local.StepFrames(3);
        // Three frames still leave one list: a frame must not add another entry.
        ASSERT_EQ(Draw2DQueue::Lists().size(), 1u);
        // The queue holds a pointer to the system's own list, so the entry must go when the
        // runtime is destroyed at the end of this block, or it would dangle.
        EXPECT_EQ(Draw2DQueue::Lists()[0], &ui.DrawList());
        EXPECT_EQ(ui.DrawList().commands.size(), 1u);
    }
    EXPECT_TRUE(Draw2DQueue::Lists().empty());
}
