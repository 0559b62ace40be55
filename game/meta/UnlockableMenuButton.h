#pragma once
// A HUD menu button that stays hidden until unlocked. Only what the menu stack's load uses is declared here;
// the HUD's own work completes it.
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
