#pragma once
// A HUD menu button that stays hidden until unlocked, as the menu stack holds it: only what the menu stack's
// load uses. The HUD's own work (meta) completes the button behind it.

class UnlockableMenuButton {
public:
    bool isUnlocked = false;
    bool isShown = true;

    void Unlock() {
        isUnlocked = true;
        isShown = true;
    }
    void ToggleActiveness(bool shown) { isShown = shown; }
};
