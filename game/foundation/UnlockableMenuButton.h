#pragma once
// A HUD menu button that stays hidden until unlocked. Only what the menu stack's load uses is declared here;
// the HUD's own work completes it.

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
