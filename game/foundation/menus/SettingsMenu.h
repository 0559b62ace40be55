#pragma once
// The settings panel: sound and vibration switches (kept in the settings store under "SoundOn" and
// "VibrationOn") and a close button. Opened from the HUD's settings button.
#include "foundation/menus/MenuBehaviour.h"

class UiRoot;

class SettingsMenu : public MenuBehaviour {
public:
    /// The "Settings" menu with its HUD button.
    static SettingsMenu& Build(UiRoot& ui);
};
