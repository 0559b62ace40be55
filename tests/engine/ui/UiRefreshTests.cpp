// The UI lays out again only what changed since its last refresh. Whatever changes, and however deep in a
// tree, what the player sees and can press must be what a refresh of everything from scratch gives: each
// step below is checked by hit tests in the same frame, then by the next frame's drawing and hit tests, against
// a forced full refresh.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Mask.h"

using namespace uitest;

namespace {

class UiRefreshTest : public UiFixture {
protected:
    // What the player can press: every ray-cast hit, front first, at points all over the screen.
    std::vector<std::vector<const GameObject*>> Hits() {
        std::vector<std::vector<const GameObject*>> all;
        for (float y = 15.0f; y < static_cast<float>(Screen::Height()); y += 70.0f) {
            for (float x = 15.0f; x < static_cast<float>(Screen::Width()); x += 70.0f) {
                PointerEventData p;
                p.position = {x, y};
                std::vector<RaycastResult> results;
                Events().RaycastAll(p, results);
                std::vector<const GameObject*> objects;
                for (const RaycastResult& r : results) objects.push_back(r.Object());
                all.push_back(objects);
            }
        }
        return all;
    }

    static void ExpectSameDrawing(const Draw2DList& a, const Draw2DList& b, const std::string& step) {
        ASSERT_EQ(a.vertices.size(), b.vertices.size()) << step;
        for (size_t i = 0; i < a.vertices.size(); ++i) {
            EXPECT_EQ(a.vertices[i].position, b.vertices[i].position) << step << " vertex " << i;
            EXPECT_EQ(a.vertices[i].color.a, b.vertices[i].color.a) << step << " vertex " << i;
        }
        EXPECT_EQ(a.indices, b.indices) << step;
        ASSERT_EQ(a.commands.size(), b.commands.size()) << step;
        for (size_t i = 0; i < a.commands.size(); ++i) {
            EXPECT_EQ(a.commands[i].clip, b.commands[i].clip) << step << " command " << i;
            EXPECT_EQ(a.commands[i].indexCount, b.commands[i].indexCount) << step << " command " << i;
        }
    }
};

} // namespace

TEST_F(UiRefreshTest, EveryChangeShowsAsAFullRefreshWouldShowIt) {
    float cameraX = 0.0f;
    Ui().SetWorldToScreen([&cameraX](Vector3 w, Vector3& s) {
        if (w.z <= 0.01f) return false;
        s = Vector3(540 + (w.x - cameraX) / w.z * 100, 1500 + w.y / w.z * 100, w.z);
        return true;
    });
    // Overlay A: a panel with a group, a stretched inner box, a button deep inside and a masked strip.
    RectTransform& canvasA = MakeCanvas("A", 0);
    RectTransform& panel = Panel(canvasA, "Panel", {0, -200}, {600, 600});
    AddImage(panel, Color(0.2f, 0.2f, 0.2f, 1.0f));
    auto& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    RectTransform& inner = RectTransform::Create("Inner", &panel);
    inner.Stretch();
    inner.SetOffsetMin({40, 40});
    inner.SetOffsetMax({-40, -40});
    AddImage(inner, Color(0.4f, 0.4f, 0.4f, 1.0f));
    Button& deep = MakeButton(inner, "Deep", {100, 100}, {120, 120});
    Button& twin = MakeButton(inner, "Twin", {-150, 60}, {120, 120});  // where the deep one goes first
    RectTransform& strip = Panel(canvasA, "Strip", {0, 500}, {400, 100});
    AddImage(strip);
    strip.GetGameObject().AddComponent<Mask>();
    RectTransform& wide = Panel(strip, "Wide", {0, 0}, {900, 60});
    AddImage(wide);
    // Overlay B above A, and a world-space board.
    RectTransform& canvasB = MakeCanvas("B", 1);
    RectTransform& corner = Panel(canvasB, "Corner", {-400, 800}, {200, 200});
    AddImage(corner);
    RectTransform& board = RectTransform::Create("Board");
    board.GetGameObject().AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
    board.GetGameObject().AddComponent<GraphicRaycaster>();
    board.SetSizeDelta({4, 2});
    board.GetTransform().SetPosition({0, 0, 4});
    MakeButton(board, "Pay", {0, 0}, {3, 1});
    runtime.StepFrames(1);

    GameObject* gone = nullptr;
    struct Step {
        const char* name;
        std::function<void()> change;
        bool mayLag;  // the same frame's hit tests may still see the camera or child order of before
    };
    const Step steps[] = {
        {"a button deep in a tree moves", [&] { deep.Rect().SetAnchoredPosition({-150, 60}); }, false},
        {"a parent resizes, its stretched child follows", [&] { panel.SetSizeDelta({800, 500}); }, false},
        {"a parent's Transform is moved directly", [&] { panel.GetTransform().SetLocalPosition(panel.GetTransform().LocalPosition() + Vector3(30, -20, 0)); }, false},
        {"a parent is scaled", [&] { panel.GetTransform().SetLocalScale({1.5f, 1.25f, 1.0f}); }, false},
        {"a group fades", [&] { group.SetAlpha(0.4f); }, false},
        {"a group stops blocking presses", [&] { group.SetBlocksRaycasts(false); }, false},
        {"a group blocks again", [&] { group.SetBlocksRaycasts(true); }, false},
        {"a mask moves over its child", [&] { strip.SetAnchoredPosition({250, 450}); }, false},
        {"the canvases change their order", [&] { canvasB.GetGameObject().GetComponent<Canvas>()->SetSortingOrder(-1); }, false},
        {"the scaler matches the height", [&] { canvasA.GetGameObject().GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1.0f); }, false},
        {"the screen changes size", [&] { Screen::SetSize(720, 1280); }, false},
        {"a child becomes the first of its parent", [&] { twin.GetTransform().SetAsFirstSibling(); }, true},
        {"a button moves to the other canvas", [&] { deep.GetTransform().SetParent(&corner.GetTransform(), false); }, false},
        {"the camera moves", [&] { cameraX += 0.7f; }, true},
        {"the board moves", [&] { board.GetTransform().SetPosition({1, 0.5f, 5}); }, false},
        {"a moved button is destroyed in the same frame",
         [&] {
             gone = &deep.GetGameObject();
             deep.Rect().SetAnchoredPosition({10, 10});
             GameObject::Destroy(gone);
         },
         false},
        {"the screen changes back", [&] { Screen::SetSize(1080, 1920); }, false},
    };
    for (const Step& step : steps) {
        step.change();
        auto sameFrame = Hits();
        runtime.StepFrames(1);
        auto nextFrame = Hits();
        Draw2DList drawn = Ui().BuildDrawList();
        Ui().ForceRefresh();
        Draw2DList full = Ui().BuildDrawList();
        auto fullHits = Hits();
        if (!step.mayLag) {
            EXPECT_EQ(sameFrame, fullHits) << step.name;
        }
        EXPECT_EQ(nextFrame, fullHits) << step.name;
        ExpectSameDrawing(drawn, full, step.name);
    }
}

TEST_F(UiRefreshTest, AChangeIsSeenByTheNextHitTestAndAnUnchangedFrameKeepsWhatWasShown) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& outer = Panel(canvas, "Outer", {0, 0}, {800, 800});
    RectTransform& middle = Panel(outer, "Middle", {0, 0}, {600, 600});
    AddImage(outer);
    AddImage(middle);
    Button& button = MakeButton(middle, "Button", {0, 0}, {100, 100});
    runtime.StepFrames(2);
    PointerEventData p;
    p.position = ScreenOf({250, 0});
    std::vector<RaycastResult> results;
    Events().RaycastAll(p, results);
    ASSERT_FALSE(results.empty());
    EXPECT_NE(results.front().Object(), &button.GetGameObject());

    // Three levels down, without a frame in between.
    button.Rect().SetAnchoredPosition({250, 0});
    Events().RaycastAll(p, results);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.front().Object(), &button.GetGameObject());

    // Frames where nothing changes keep the picture and the hits.
    Draw2DList before = Ui().BuildDrawList();
    runtime.StepFrames(3);
    ExpectSameDrawing(Ui().BuildDrawList(), before, "unchanged frames");
    Events().RaycastAll(p, results);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.front().Object(), &button.GetGameObject());
}
