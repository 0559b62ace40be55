#pragma once
// A health bar over a unit, as the health component sees it: the one operation it calls. It sits in the
// foundation because the health component holds it; the HUD's bar (meta) derives from it.
#include "engine/core/Component.h"

class DamageableHealthBar : public engine::Component {
public:
    /// Current health over maximum health, 0..1.
    virtual void Set(float /*norm*/) {}
};
