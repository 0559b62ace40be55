#pragma once
// The value one element takes in a menu state: an anchored position, an alpha or an activeness, after a delay.
#include "engine/math/Vector2.h"
#include "foundation/hud/MenuStateValueType.h"

struct MenuStateValue {
    MenuStateValueType valueType = MenuStateValueType::AnchorMovement;
    engine::Vector2 valueVector2;  ///< AnchorMovement: the anchored position
    float valueFloat = 1.0f;       ///< Fade, CanvasGroupFade: the alpha
    /// With a tween: the activeness becomes valueBool when it completes.
    bool affectActiveness = false;
    bool valueBool = true;
    float delay = 0.0f;  ///< [Units: s] of real time
};
