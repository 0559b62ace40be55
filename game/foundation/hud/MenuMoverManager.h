#pragma once
// Switches a menu between its named layouts (the recruitment menu's card states, the new-hero panel).
#include <vector>

#include "engine/core/Component.h"
#include "foundation/hud/MenuState.h"

class MenuMoverManager : public engine::Component {
public:
    std::vector<MenuState> menuStates;

    /// An index outside the list changes nothing (with a log line).
    void ChangeState(int index);
    void ChangeState(int index, float overrideDuration);

private:
    const MenuState* StateAt(int index) const;
};
