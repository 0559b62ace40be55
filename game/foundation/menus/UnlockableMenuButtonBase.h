#pragma once
// A HUD button that opens a menu and stays hidden until unlocked. The menu stack restores and saves
// which are unlocked; the HUD's button component derives from this.
#include "engine/core/Component.h"

class UnlockableMenuButtonBase : public engine::Component {
public:
    /// Shows the button for good.
    virtual void Unlock() = 0;
    /// Shows or hides the button without changing whether it is unlocked.
    virtual void ToggleActiveness(bool shown) = 0;
    virtual bool IsUnlocked() const = 0;
};
