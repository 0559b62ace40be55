#pragma once
// The menu stack. Opening a menu pushes it and switches the game to the `UI` state (hero input off);
// closing pops the top menu and returns to `Game` once the stack is empty. It also restores which HUD
// menu buttons are unlocked and holds the menus that other parts open.
#include <array>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/Singleton.h"
#include "foundation/menus/MenuBehaviour.h"
#include "foundation/menus/UnlockableMenuButtonBase.h"
#include "foundation/save/PDMenuManager.h"

class MenuManager : public Singleton<MenuManager> {
public:
    enum ButtonSlot { HeroSelect = 0, HeroManagement = 1, DailyWeekly = 2, Map = 3, Shop = 4, ButtonCount = 5 };

    // Menus other parts open (set by their builders; may be none until their menu exists).
    engine::Handle<MenuBehaviour> manageHeroesMenu;
    engine::Handle<MenuBehaviour> trainingGroundMenu;
    engine::Handle<MenuBehaviour> characterRecruitmentMenu;
    engine::Handle<MenuBehaviour> gameOverMenu;
    engine::Handle<MenuBehaviour> mapMenu;
    engine::Handle<MenuBehaviour> dialogBoxMenu;
    // The HUD's unlockable buttons (set by the HUD's builder; may be none).
    engine::Handle<UnlockableMenuButtonBase> heroSelectButton;
    engine::Handle<UnlockableMenuButtonBase> heroManagementButton;
    engine::Handle<UnlockableMenuButtonBase> dailyWeeklyButton;
    engine::Handle<UnlockableMenuButtonBase> mapButton;
    engine::Handle<UnlockableMenuButtonBase> shopButton;

    /// Start-up (from the save adapter): initialises every menu of the scene, inactive ones included,
    /// then unlocks each saved unlocked button and hides every other one (all five without a record).
    virtual void Initialize(const PDMenuManager* savedData);

    /// Opens `menu`: a non-additive one closes the open menus first. A menu already open stays where
    /// it is (it is never pushed twice).
    void ToggleOnMenu(MenuBehaviour& menu, bool additive);
    /// Closes the top menu; nothing when none is open.
    void ToggleOffLast();
    /// Closes every open menu, top first.
    void ToggleOffAll();

    const std::vector<engine::Handle<MenuBehaviour>>& OpenMenus() const { return openMenus; }
    MenuBehaviour* TopMenu() const;
    bool IsMenuOpen(const MenuBehaviour& menu) const;

    engine::Handle<UnlockableMenuButtonBase>& Button(ButtonSlot slot);
    /// The button's state, or the restored record's flag while the button does not exist, so that a
    /// save never forgets an unlock.
    bool IsButtonUnlocked(ButtonSlot slot) const;
    /// The record of the five flags, for the save adapter.
    PDMenuManager SaveRecord() const;

private:
    std::vector<engine::Handle<MenuBehaviour>> openMenus;
    std::array<bool, ButtonCount> _restoredUnlocked{};
};
