// The game's HUD in a busy fight, per frame: 7 hero bars and 60 enemy bars following units that move, a few
// bars and a counter changing, the resource counters and a quest panel. Target for layout and update: at most
// 0.2 ms per frame headless. For reference, the drawn frame's UI pass (draw list built and drawn off screen at
// 540x960 by the GL renderer, over an empty scene) and the draw list alone. The walk's frame: 7 hero bars up and
// 190 enemies at full health (their bars down) walking, the camera following, two refreshes as the walk makes them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "foundation/CollectableManager.h"
#include "foundation/Damageable.h"
#include "foundation/DamageableHealthBar.h"
#include "foundation/GameManager.h"
#include "foundation/MenuManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/StatsController.h"
#include "foundation/hud/HealthBarLayer.h"
#include "foundation/hud/HudBuilder.h"
#include "foundation/menus/MenuContent.h"
#include "foundation/menus/MenuLayout.h"
#include "foundation/menus/UiRoot.h"
#include "foundation/menus/UiScene.h"

namespace {

struct Fight {
    engine::Runtime runtime;
    engine::ui::UiSystem* ui = nullptr;
    HealthBarLayer* bars = nullptr;
    ResourceManager* wallet = nullptr;
    std::vector<engine::Transform*> units;
    std::vector<Damageable*> health;
    engine::ui::Text* questText = nullptr;
    engine::Transform* camera = nullptr;
    int frame = 0;

    explicit Fight(engine::Window* window, int enemies = 60, bool hurt = true) {
        if (window != nullptr) engine::RenderSystem::Get().AttachWindow(window);
        else engine::Screen::SetSize(540, 960);
        ui = &runtime.GetSystem<engine::ui::UiSystem>();
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.SetTag(engine::Camera::MainCameraTag);
        cameraObject.AddComponent<engine::Camera>().SetFieldOfView(60.0f);
        cameraObject.GetTransform().SetPositionAndRotation({0.0f, 14.0f, -12.0f}, engine::Quaternion::Euler(50.0f, 0.0f, 0.0f));
        camera = &cameraObject.GetTransform();

        auto& managers = engine::GameObject::Create("Managers");
        auto& catalogue = managers.AddComponent<CollectableManager>();
        const char* names[] = {"Wood", "Crystal", "Meat", "Coin", "Gem", "Red Crystal"};
        for (int i = 0; i < CollectableTypeCount; ++i) {
            CollectableData data;
            data.collectableType = static_cast<CollectableType>(i);
            data.name = names[i];
            data.useCollectLimit = i < 3;
            data.startAmount = 50 * (i + 1);
            catalogue.collectableDatas.push_back(data);
        }
        wallet = &managers.AddComponent<ResourceManager>();
        auto& menus = managers.AddComponent<MenuManager>();
        MenuContent content;
        UiRoot& root = UiScene::Build(menus, nullptr, content);
        HudBuilder::Objects hud = HudBuilder::Build(root);
        bars = hud.healthBars.Get();
        wallet->LoadCurrentResources(nullptr);

        // A quest panel of the usual make: a backdrop, the task, a progress bar and its count.
        engine::ui::RectTransform& panel = engine::ui::RectTransform::Create("QuestPanel", root.hudRoot.Get());
        panel.SetSizeDelta({520.0f, 150.0f});
        HudBuilder::PlaceQuestPanel(panel);
        MenuLayout::Fill(panel, MenuLayout::PanelColor(), false);
        questText = &MenuLayout::Label(panel, "Task", "Kill 10 scouts", {0.0f, 30.0f}, {480.0f, 60.0f}, 40.0f);
        engine::ui::RectTransform& bar = MenuLayout::Box(panel, "Bar", {0.0f, -35.0f}, {480.0f, 24.0f});
        MenuLayout::Fill(bar, MenuLayout::ConfirmColor(), false).SetType(engine::ui::ImageType::Filled);

        for (int i = 0; i < 7 + enemies; ++i) {
            engine::GameObject& unit = engine::GameObject::Create("Unit " + std::to_string(i));
            unit.GetTransform().SetPosition({static_cast<float>(i % 9) * 1.5f - 6.0f, 0.0f, static_cast<float>(i / 9) * 1.4f *
                                                                                     (enemies > 60 ? 0.5f : 1.0f)});
            unit.AddComponent<Kelvo::StatsController::StatsController>().stats = {
                Kelvo::StatsController::Stat(Kelvo::StatsController::StatType::MaxHealth, 100.0f)};
            auto& damageable = unit.AddComponent<Damageable>();
            DamageableHealthBar::AttachTo(unit, i < 7 ? DamageableHealthBar::Side::Hero : DamageableHealthBar::Side::Enemy,
                                          2.0f);
            // In the fight every enemy has taken a hit, so all 67 bars are up.
            if (i >= 7 && hurt) damageable.ReceiveDamage(10.0f + static_cast<float>(i % 50), nullptr, {}, {});
            units.push_back(&unit.GetTransform());
            health.push_back(&damageable);
        }
        runtime.StepFrames(3);
        ui->Refresh();
    }

    // One frame of the fight's HUD: everyone moves, three bars and one counter change, the quest counts.
    void Update() {
        ++frame;
        float step = (frame % 2 == 0) ? 0.01f : -0.01f;
        for (engine::Transform* unit : units) unit->SetPosition(unit->Position() + engine::Vector3(step, 0.0f, step));
        for (int k = 0; k < 3; ++k) {
            Damageable* d = health[static_cast<size_t>(7 + (frame * 3 + k) % 60)];
            d->SetCurrentHealth(d->CurrentHealth() > 20.0f ? d->CurrentHealth() - 1.0f : 90.0f);
        }
        wallet->AddResource(CollectableType::Coin, 1, true, false);
        if (frame % 10 == 0) questText->SetText("Kill 10 scouts " + std::to_string(frame % 10) + "/10");
        bars->PlaceAll();
        ui->Refresh();
    }
};

void BM_HudFightFrame_LayoutAndUpdate(benchmark::State& state) {
    Fight fight(nullptr);
    for (auto _ : state) fight.Update();
    state.counters["healthBars"] = fight.bars->ShownCount();
    state.counters["uiNodes"] = static_cast<double>(fight.ui->NodeCount());
}
BENCHMARK(BM_HudFightFrame_LayoutAndUpdate)->Unit(benchmark::kMicrosecond);

// The walk: everyone strolls, the camera follows, nobody is hurt; the pointer's hit test and the drawing refresh.
void BM_HudWalkFrame_LayoutAndUpdate(benchmark::State& state) {
    Fight walk(nullptr, 190, false);
    for (auto _ : state) {
        // The units' own moves are the crowd's work, not the HUD's.
        state.PauseTiming();
        ++walk.frame;
        float step = (walk.frame % 2 == 0) ? 0.01f : -0.01f;
        for (engine::Transform* unit : walk.units) unit->SetPosition(unit->Position() + engine::Vector3(step, 0.0f, step));
        walk.camera->SetPosition(walk.camera->Position() + engine::Vector3(step, 0.0f, step));
        state.ResumeTiming();
        walk.ui->Refresh();
        walk.bars->PlaceAll();
        walk.ui->Refresh();
    }
    state.counters["healthBars"] = walk.bars->ShownCount();
    state.counters["uiNodes"] = static_cast<double>(walk.ui->NodeCount());
}
BENCHMARK(BM_HudWalkFrame_LayoutAndUpdate)->Unit(benchmark::kMicrosecond);

void BM_HudFightFrame_DrawList(benchmark::State& state) {
    Fight fight(nullptr);
    for (auto _ : state) {
        fight.Update();
        benchmark::DoNotOptimize(fight.ui->BuildDrawList().vertices.size());
    }
    state.counters["vertices"] = static_cast<double>(fight.ui->DrawList().vertices.size());
}
BENCHMARK(BM_HudFightFrame_DrawList)->Unit(benchmark::kMicrosecond);

// The drawn frame's UI pass: the update, the draw list and its drawing by the renderer off screen.
void BM_HudFightFrame_DrawnUiPass(benchmark::State& state) {
    engine::Window window;
    std::string error;
    if (!window.OpenOffscreen(540, 960, error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    {
        Fight fight(&window);
        for (auto _ : state) {
            fight.Update();
            fight.ui->Render();
            engine::RenderSystem::Get().Render();
        }
        state.counters["lists2D"] = engine::RenderSystem::Get().LastStats().lists2D;
    }
}
BENCHMARK(BM_HudFightFrame_DrawnUiPass)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
