#pragma once
// A health bar over a unit. Only the operation the health component calls is declared here; the HUD
// work completes the widget.
#include "engine/core/Component.h"

class DamageableHealthBar : public engine::Component {
public:
    /// Current health over maximum health, 0..1.
    virtual void Set(float /*norm*/) {}
};
