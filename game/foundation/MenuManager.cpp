/*
 * Keeps open menus as a stack of handles and ties the gameplay state to it: the first push
 * switches to UI, and the pop that empties the stack switches back to Game. Closing everything
 * repeats the single close, so both follow the same rules. The restored unlock flags are kept
 * beside the button handles and answer for buttons that don't exist.
 */
#include "foundation/MenuManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/GameManager.h"

namespace {

void SetGameplayState(GameplayState state) {
    if (GameManager* game = GameManager::Instance()) game->SetGameplayState(state, false);
}

} // namespace

// Any value outside the named slots ends at the shop button too, so the returned reference is
// always valid.
engine::Handle<UnlockableMenuButtonBase>& MenuManager::Button(ButtonSlot slot) {
    switch (slot) {
        case HeroSelect: return heroSelectButton;
        case HeroManagement: return heroManagementButton;
        case DailyWeekly: return dailyWeeklyButton;
        case Map: return mapButton;
        case Shop:
        case ButtonCount: break;
    }
    return shopButton;
}

void MenuManager::Initialize(const PDMenuManager* savedData) {
    for (MenuBehaviour* menu : engine::FindObjectsOfType<MenuBehaviour>(true)) menu->Initialize();
    // The order must match ButtonSlot, because the flags are read by slot number. Without a record
    // every flag is false.
    _restoredUnlocked = {savedData && savedData->heroSelectButtonUnlocked,
                         savedData && savedData->heroManagementButtonUnlocked,
                         savedData && savedData->dailyWeeklyButtonUnlocked, savedData && savedData->mapButtonUnlocked,
                         savedData && savedData->shopButtonUnlocked};
    for (int i = 0; i < ButtonCount; ++i) {
        UnlockableMenuButtonBase* button = Button(static_cast<ButtonSlot>(i)).Get();
        if (button == nullptr) continue;
        if (_restoredUnlocked[i]) button->Unlock();
        else button->ToggleActiveness(false);
    }
}

bool MenuManager::IsButtonUnlocked(ButtonSlot slot) const {
    // Button only picks a member and changes nothing, so casting const away here leaves the object
    // untouched.
    const UnlockableMenuButtonBase* button = const_cast<MenuManager*>(this)->Button(slot).Get();
    // The range check is needed because Button also accepts values outside the array, ButtonCount
    // included.
    if (button == nullptr) return slot >= 0 && slot < ButtonCount && _restoredUnlocked[slot];
    return button->IsUnlocked();
}

PDMenuManager MenuManager::SaveRecord() const {
    PDMenuManager record;
    record.heroSelectButtonUnlocked = IsButtonUnlocked(HeroSelect);
    record.heroManagementButtonUnlocked = IsButtonUnlocked(HeroManagement);
    record.dailyWeeklyButtonUnlocked = IsButtonUnlocked(DailyWeekly);
    record.mapButtonUnlocked = IsButtonUnlocked(Map);
    record.shopButtonUnlocked = IsButtonUnlocked(Shop);
    return record;
}

MenuBehaviour* MenuManager::TopMenu() const {
    // Searches from the top down and passes over menus that were destroyed while open, without
    // removing them.
    for (auto it = openMenus.rbegin(); it != openMenus.rend(); ++it)
        if (MenuBehaviour* menu = it->Get()) return menu;
    return nullptr;
}

bool MenuManager::IsMenuOpen(const MenuBehaviour& menu) const {
    return std::any_of(openMenus.begin(), openMenus.end(), [&](const auto& open) { return open.Get() == &menu; });
}

void MenuManager::ToggleOnMenu(MenuBehaviour& menu, bool additive) {
    // Pushing an open menu again would take two closes to leave it and leave the state in UI.
    if (IsMenuOpen(menu)) return;
    // Closing the others empties the stack and sets the state to Game, so the next line sets UI
    // again. An additive menu on top of an open one leaves the state alone.
    if (!openMenus.empty() && !additive) ToggleOffAll();
    if (openMenus.empty()) SetGameplayState(GameplayState::UI);
    // Pushed before it is toggled, so the menu already counts as open while ToggleMenu runs.
    openMenus.emplace_back(&menu);
    menu.ToggleMenu(true);
}

void MenuManager::ToggleOffLast() {
    if (openMenus.empty()) return;
    // Menus destroyed while open are dropped on the way.
    while (!openMenus.empty()) {
        MenuBehaviour* menu = openMenus.back().Get();
        // Popped before the menu is told to close, so it no longer counts as open during that
        // call. With an open menu below a destroyed one, a single call drops the dead entry,
        // closes the live menu and returns to Game.
        openMenus.pop_back();
        if (menu == nullptr) continue;
        menu->ToggleMenu(false);
        break;
    }
    if (openMenus.empty()) SetGameplayState(GameplayState::Game);
}

void MenuManager::ToggleOffAll() {
    while (!openMenus.empty()) ToggleOffLast();
}
