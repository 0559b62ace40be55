#pragma once
// A named layout of a menu: the value each moving element takes, and how long the move takes.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/hud/MenuStateValue.h"

class MenuMoverBehaviour;

class MenuState {
public:
    std::string stateName;
    float duration = 0.3f;  ///< [Units: s]
    std::vector<std::pair<engine::Handle<MenuMoverBehaviour>, MenuStateValue>> items;

    void ApplyState() const { ApplyState(duration); }
    void ApplyState(float overrideDuration) const;
};
