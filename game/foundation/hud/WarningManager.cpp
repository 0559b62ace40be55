/*
 * Builds the warning line in code and forwards messages to it with the default duration. Create
 * wires the box, its canvas group and its label into a WarningMessage, which then does the
 * showing, fading and hiding itself.
 */
#include "foundation/hud/WarningManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/menus/MenuLayout.h"

WarningManager& WarningManager::Create(engine::ui::RectTransform& parent) {
    auto& manager = engine::GameObject::Create("WarningManager").AddComponent<WarningManager>();
    engine::ui::RectTransform& rect = MenuLayout::Box(parent, "Warning", {0.0f, 260.0f}, {900.0f, 110.0f});
    MenuLayout::Fill(rect, {0.45f, 0.08f, 0.06f, 0.88f}, false);
    auto& group = rect.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0.0f);
    // The box lies over the HUD, so it must not catch presses meant for what is below.
    group.SetBlocksRaycasts(false);
    auto& text = MenuLayout::Label(rect, "Text", "", {0.0f, 0.0f}, {860.0f, 100.0f}, 50.0f, {1.0f, 0.95f, 0.85f, 1.0f});
    auto& message = rect.GetGameObject().AddComponent<WarningMessage>();
    message.rectTransform.Reset(&rect);
    message.canvasGroup.Reset(&group);
    message.textMesh.Reset(&text);
    // Saved from the laid-out box, so a message without a position returns here after another was
    // shown elsewhere.
    message.defaultPos = rect.AnchoredPosition();
    rect.GetGameObject().SetActive(false);
    manager.warningMessage.Reset(&message);
    return manager;
}

void WarningManager::ShowMessage(const std::string& message) {
    WarningMessage* line = warningMessage.Get();
    // The handle can be empty; the message then goes to the log instead of the screen.
    if (line == nullptr) {
        engine::Log::Warning("WarningManager: no message line for \"" + message + "\"");
        return;
    }
    line->ShowMessage(message, defaultShowDuration);
}

void WarningManager::ShowMessage(const std::string& message, engine::Vector2 anchoredPos) {
    WarningMessage* line = warningMessage.Get();
    if (line == nullptr) {
        engine::Log::Warning("WarningManager: no message line for \"" + message + "\"");
        return;
    }
    line->ShowMessage(message, defaultShowDuration, anchoredPos);
}
