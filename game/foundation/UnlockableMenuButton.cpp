/*
 * Keeps a menu button's unlocked and shown flags and derives the button object's active state from
 * both. Each change of a flag ends in ApplyShown.
 */
#include "foundation/UnlockableMenuButton.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

void UnlockableMenuButton::Unlock() {
    isUnlocked = true;
    isShown = true;
    ApplyShown();
}

void UnlockableMenuButton::ToggleActiveness(bool shown) {
    if (shown && !isUnlocked) return;
    isShown = shown;
    ApplyShown();
}

void UnlockableMenuButton::UnlockAndShowInUnlockedScreen(const std::string& title) {
    // Comes first, so the button is unlocked and active even when there is no screen to present
    // it.
    Unlock();
    engine::ui::Button* b = button.Get();
    if (b == nullptr || !unlockScreen) {
        engine::Log::Warning("UnlockableMenuButton: \"" + title + "\" unlocked without the unlock screen");
        return;
    }
    unlockScreen(*b, title);
}

void UnlockableMenuButton::ApplyShown() {
    engine::ui::Button* b = button.Get();
    if (b == nullptr) return;
    bool shown = isShown && isUnlocked;
    if (b->GetGameObject().ActiveSelf() != shown) b->GetGameObject().SetActive(shown);
}
