#pragma once
// A HUD menu button that stays hidden until unlocked: the menu stack restores and saves which are unlocked.
// Hiding is separate from locking: a request to show a locked button does nothing, and unlocking is never
// undone.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "foundation/menus/UnlockableMenuButtonBase.h"

class UnlockableMenuButton : public UnlockableMenuButtonBase {
public:
    /// Presents an unlocked button on the unlock screen with a title (set when the scene is composed).
    using UnlockScreenPresenter = std::function<void(engine::ui::Button&, const std::string&)>;

    engine::Handle<engine::ui::Button> button;
    bool isUnlocked = false;
    bool isShown = true;
    UnlockScreenPresenter unlockScreen;

    void Unlock() override;
    void ToggleActiveness(bool shown) override;
    bool IsUnlocked() const override { return isUnlocked; }
    /// Unlock, then the unlock screen shows the button under `title` ("Quests", "Shop", "Switch Hero",
    /// "Manage Hero", "World Map").
    void UnlockAndShowInUnlockedScreen(const std::string& title);

private:
    void ApplyShown();
};
