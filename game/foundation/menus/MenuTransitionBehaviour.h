#pragma once
// How a menu appears and disappears. A menu without one simply switches its object on and off.
#include "engine/core/Component.h"

class MenuTransitionBehaviour : public engine::Component {
public:
    /// Once, when the menu is initialised.
    virtual void Initialize() {}
    /// Shows the menu's object (animated or at once).
    virtual void ToggleOn() = 0;
    /// Hides it; the object ends inactive.
    virtual void ToggleOff() = 0;
};
