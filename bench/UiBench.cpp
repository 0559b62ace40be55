// Layout and hit-testing of a 300-widget menu (a scrolling list of 60 rows: background, icon,
// label, button and button label), headless, per frame. Target: at most 0.2 ms per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/IconAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct Menu {
    Runtime runtime;
    UiSystem* ui = nullptr;
    EventSystem* events = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Text*> labels;
    int widgets = 0;

    Menu() {
        Screen::SetSize(1080, 1920);
        ui = &runtime.GetSystem<UiSystem>();
        events = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
        RectTransform& canvas = RectTransform::Create("Menu");
        canvas.GetGameObject().AddComponent<Canvas>();
        canvas.GetGameObject().AddComponent<CanvasScaler>();
        canvas.GetGameObject().AddComponent<GraphicRaycaster>();
        RectTransform& view = RectTransform::Create("View", &canvas);
        view.SetSizeDelta({1000, 1600});
        view.GetGameObject().AddComponent<Image>();
        view.GetGameObject().AddComponent<Mask>();
        scroll = &view.GetGameObject().AddComponent<ScrollRect>();
        content = &RectTransform::Create("Content", &view);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        auto& list = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
        list.SetSpacing(10);
        list.SetChildForceExpandHeight(false);
        content->GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
        scroll->SetContent(content);
        const SpriteAtlasPtr& icons = IconAtlas::Shared();
        for (int i = 0; i < 60; ++i) {
            RectTransform& row = RectTransform::Create("Row" + std::to_string(i), content);
            row.GetGameObject().AddComponent<Image>().SetColor(Color(0.2f, 0.2f, 0.3f));
            row.GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(120);
            auto& h = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
            h.SetPadding({20, 20, 10, 10});
            h.SetSpacing(20);
            h.SetChildForceExpandWidth(false);
            RectTransform& icon = RectTransform::Create("Icon", &row);
            icon.GetGameObject().AddComponent<Image>().SetSprite(icons->Get(i % icons->Count()));
            RectTransform& label = RectTransform::Create("Label", &row);
            Text& text = label.GetGameObject().AddComponent<Text>();
            text.SetText("<sprite=3> Quest " + std::to_string(i) + " <color=#24FF00>+" + std::to_string(i * 10) + "</color>");
            label.GetGameObject().AddComponent<LayoutElement>().SetFlexibleWidth(1);
            labels.push_back(&text);
            RectTransform& button = RectTransform::Create("Claim", &row);
            button.GetGameObject().AddComponent<Image>();
            button.GetGameObject().AddComponent<Button>();
            button.GetGameObject().AddComponent<LayoutElement>().SetPreferredWidth(220);
            RectTransform& buttonLabel = RectTransform::Create("Text", &button);
            buttonLabel.Stretch();
            buttonLabel.GetGameObject().AddComponent<Text>().SetText("Claim");
        }
        ui->Refresh();
        widgets = static_cast<int>(ui->NodeCount()) - 3;  // less the canvas, view and content
    }

    // Four presses spread over the list, as a busy frame of touches would need.
    void HitTest(benchmark::State& state) {
        PointerEventData p;
        std::vector<RaycastResult> results;
        for (Vector2 at : {Vector2(300, 1500), Vector2(900, 1200), Vector2(540, 700), Vector2(100, 300)}) {
            p.position = at;
            events->RaycastAll(p, results);
            benchmark::DoNotOptimize(results.data());
        }
        (void)state;
    }
};

Menu& SharedMenu() {
    static Menu menu;
    return menu;
}

// Nothing changed since the last frame: the refresh only verifies, then four hit tests.
void BM_UiFrame_Unchanged(benchmark::State& state) {
    Menu& m = SharedMenu();
    for (auto _ : state) {
        m.ui->Refresh();
        m.HitTest(state);
    }
    state.counters["widgets"] = m.widgets;
}
BENCHMARK(BM_UiFrame_Unchanged)->Unit(benchmark::kMicrosecond);

// The list scrolls every frame: every rectangle, transform and screen quad is recomputed.
void BM_UiFrame_Scrolling(benchmark::State& state) {
    Menu& m = SharedMenu();
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.01f;
        if (t > 1.0f) t = 0.0f;
        m.scroll->SetVerticalNormalizedPosition(t);
        m.ui->Refresh();
        m.HitTest(state);
    }
    state.counters["widgets"] = m.widgets;
}
BENCHMARK(BM_UiFrame_Scrolling)->Unit(benchmark::kMicrosecond);

// A label changes every frame: its row and the list lay out again, then everything is recomputed.
void BM_UiFrame_TextChangeRelayout(benchmark::State& state) {
    Menu& m = SharedMenu();
    int n = 0;
    for (auto _ : state) {
        ++n;
        m.labels[static_cast<size_t>(n % 60)]->SetText("<sprite=3> Quest " + std::to_string(n));
        m.ui->Refresh();
        m.HitTest(state);
    }
    state.counters["widgets"] = m.widgets;
}
BENCHMARK(BM_UiFrame_TextChangeRelayout)->Unit(benchmark::kMicrosecond);

// Worst case: every layout group of the menu rebuilt from scratch each frame.
void BM_UiFrame_FullRebuild(benchmark::State& state) {
    Menu& m = SharedMenu();
    for (auto _ : state) {
        m.ui->ForceRefresh();
        m.HitTest(state);
    }
    state.counters["widgets"] = m.widgets;
}
BENCHMARK(BM_UiFrame_FullRebuild)->Unit(benchmark::kMicrosecond);

// For reference (not part of the target): building the frame's draw list with text.
void BM_UiDrawList(benchmark::State& state) {
    Menu& m = SharedMenu();
    for (auto _ : state) benchmark::DoNotOptimize(m.ui->BuildDrawList().vertices.size());
    state.counters["vertices"] = static_cast<double>(m.ui->DrawList().vertices.size());
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

} // namespace
