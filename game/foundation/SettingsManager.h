#pragma once
// The one game-wide display setting.
#include "Singleton.h"

class SettingsManager : public Singleton<SettingsManager> {
public:
    /// When off, hits flash without damage numbers.
    bool showDamagePoints = true;
};
