#pragma once
// Marks an object as an element of a menu's states (it carries nothing).
#include "engine/core/Component.h"

class MenuStateItem : public engine::Component {};
