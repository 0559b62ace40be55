#pragma once
#include "foundation/Singleton.h"

/// The one game-wide display setting, beside the game root.
class SettingsManager : public Singleton<SettingsManager> {
public:
    /// When off, hits show no damage numbers.
    bool showDamagePoints = true;
};
