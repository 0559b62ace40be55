#pragma once
// A HUD menu button that stays hidden until unlocked: the state the menu stack restores and saves. The HUD's
// own work (meta) completes the button behind it.
#include "foundation/menus/UnlockableMenuButtonBase.h"

class UnlockableMenuButton : public UnlockableMenuButtonBase {
public:
    bool isUnlocked = false;
    bool isShown = true;

    void Unlock() override {
        isUnlocked = true;
        isShown = true;
    }
    void ToggleActiveness(bool shown) override { isShown = shown; }
    bool IsUnlocked() const override { return isUnlocked; }
};
