#pragma once
// The menu stack. Only what its save adapter uses is declared here; the menu framework's own work completes it.
#include "foundation/Singleton.h"
#include "foundation/save/PDMenuManager.h"
#include "foundation/UnlockableMenuButton.h"

class MenuManager : public Singleton<MenuManager> {
public:
    UnlockableMenuButton heroSelectButton;
    UnlockableMenuButton heroManagementButton;
    UnlockableMenuButton dailyWeeklyButton;
    UnlockableMenuButton mapButton;
    UnlockableMenuButton shopButton;

    /// Start-up: each saved unlocked button is unlocked, every other one hidden (all five without a record).
    virtual void Initialize(const PDMenuManager* savedData) {
        Apply(heroSelectButton, savedData && savedData->heroSelectButtonUnlocked);
        Apply(heroManagementButton, savedData && savedData->heroManagementButtonUnlocked);
        Apply(dailyWeeklyButton, savedData && savedData->dailyWeeklyButtonUnlocked);
        Apply(mapButton, savedData && savedData->mapButtonUnlocked);
        Apply(shopButton, savedData && savedData->shopButtonUnlocked);
    }

private:
    static void Apply(UnlockableMenuButton& button, bool unlocked) {
        if (unlocked) button.Unlock();
        else button.ToggleActiveness(false);
    }
};
