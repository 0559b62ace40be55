/*
 * Building lays out the panel from the menu's content entry; toggling the menu on then starts a
 * one-second countdown that ends by asking GameManager to reset.
 */
#include "foundation/menus/GameOverMenu.h"

#include "foundation/GameManager.h"
#include "foundation/menus/MenuLayout.h"
#include "foundation/menus/UiRoot.h"

void GameOverMenu::ToggleMenu(bool flag) {
    MenuBehaviour::ToggleMenu(flag);
    if (flag) {
        // Stopping the earlier countdown first means that a second opening restarts the second
        // instead of leaving two resets pending.
        StopRoutine(_reset);
        _reset = StartRoutine(ResetAfterDelay());
    }
}

engine::Routine GameOverMenu::ResetAfterDelay() {
    // Game time on purpose: with the game slowed by another panel the reset comes later accordingly.
    co_await engine::WaitForSeconds(1.0f);
    // The manager is looked up after the wait, not before it, because it may be gone by then.
    if (GameManager* game = GameManager::Instance()) game->ResetAtTheBase();
}

GameOverMenu& GameOverMenu::Build(UiRoot& ui) {
    GameOverMenu& menu = ui.AddMenu<GameOverMenu>("GameOver");
    const MenuEntry entry = ui.content.EntryOr("GameOver");
    engine::ui::RectTransform& panel = MenuLayout::Box(UiRoot::RectOf(menu), "Panel", {0.0f, 0.0f}, {900.0f, 560.0f});
    MenuLayout::Fill(panel, MenuLayout::PanelColor(), true);
    MenuLayout::Label(panel, "Title", entry.title, {0.0f, 150.0f}, {820.0f, 120.0f}, 72.0f, {1.0f, 0.45f, 0.4f, 1.0f});
    MenuLayout::Label(panel, "Message", entry.message, {0.0f, -60.0f}, {820.0f, 220.0f}, 46.0f);
    return menu;
}
