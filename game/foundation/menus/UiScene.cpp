/*
 * Assembles the scene's interface: event system, camera hooks, canvas with its two layers, then
 * the HUD pieces and menus. The UiRoot is filled in before any builder runs, because the builders
 * read their parents and texts from it. GameManager and PlayerLevelManager are optional, while the
 * menu manager must exist.
 */
#include "foundation/menus/UiScene.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/GameManager.h"
#include "foundation/MenuManager.h"
#include "foundation/PlayerLevelManager.h"
#include "foundation/menus/DialogBoxMenu.h"
#include "foundation/menus/GameOverMenu.h"
#include "foundation/menus/SettingsMenu.h"
#include "foundation/menus/UiPointerInput.h"
#include "foundation/menus/UiRoot.h"

UiRoot& UiScene::Build(MenuManager& menuManager, GameManager* game) {
    MenuContent content;
    // The result is not needed: a failed load leaves the content empty, and each menu then falls
    // back to a default entry with a warning.
    MenuContent::Load(content);
    return Build(menuManager, game, content);
}

UiRoot& UiScene::Build(MenuManager& menuManager, GameManager* game, const MenuContent& content) {
    // The event system and its finger feed come first: their updates run before the hero input's.
    engine::GameObject& events = engine::GameObject::Create("EventSystem");
    auto& eventSystem = events.AddComponent<engine::ui::EventSystem>();
    events.AddComponent<UiPointerInput>();
    if (game != nullptr) game->uiEventSystem.Reset(&eventSystem);

    // World-space boards and signs are projected and turned through the main camera.
    auto& uiSystem = engine::Runtime::Current().GetSystem<engine::ui::UiSystem>();
    // The camera is looked up on every call, so a change of main camera is followed without
    // registering again.
    uiSystem.SetWorldToScreen([](engine::Vector3 world, engine::Vector3& screen) {
        engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr) return false;
        screen = camera->WorldToScreenPoint(world);
        // Depth must be positive: a point behind the camera, say at z -3, would still give screen
        // coordinates but must not be drawn.
        return screen.z > 0.01f;
    });
    uiSystem.SetCameraRotation([] {
        engine::Camera* camera = engine::Camera::Main();
        return camera != nullptr ? camera->GetTransform().Rotation() : engine::Quaternion::Identity();
    });

    engine::ui::RectTransform& canvasRect = engine::ui::RectTransform::Create("UI");
    engine::GameObject& canvasObject = canvasRect.GetGameObject();
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(10);
    auto& scaler = canvasObject.AddComponent<engine::ui::CanvasScaler>();
    scaler.SetScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    // A match of 0 scales by width alone: with a 1080-wide reference, a 2160-wide screen doubles
    // every size whatever its height.
    scaler.SetMatchWidthOrHeight(0.0f);
    canvasObject.AddComponent<engine::ui::GraphicRaycaster>();
    // Later siblings draw on top, so the HUD has to be created before the menus' layer.
    engine::ui::RectTransform& hud = engine::ui::RectTransform::Create("HUD", &canvasRect);
    hud.Stretch();
    engine::ui::RectTransform& menus = engine::ui::RectTransform::Create("Menus", &canvasRect);
    menus.Stretch();

    UiRoot& ui = canvasObject.AddComponent<UiRoot>();
    ui.canvas.Reset(&canvas);
    ui.hudRoot.Reset(&hud);
    ui.menusRoot.Reset(&menus);
    ui.eventSystem.Reset(&eventSystem);
    ui.menuManager.Reset(&menuManager);
    // Set before the builders below, since AddMenu takes each menu's entry from here.
    ui.content = content;

    if (PlayerLevelManager* level = PlayerLevelManager::Instance()) level->BuildHud(ui);
    SettingsMenu::Build(ui);
    // The manager keeps handles to these two menus; the settings menu needs none, as its own HUD
    // button opens it.
    menuManager.gameOverMenu.Reset(&GameOverMenu::Build(ui));
    menuManager.dialogBoxMenu.Reset(&DialogBoxMenu::Build(ui));
    return ui;
}
