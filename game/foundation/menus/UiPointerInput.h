#pragma once
// Hands this frame's touches (the mouse is finger 0) to the UI event system on the same object, so that
// menus and HUD buttons react to the finger. It is created before the hero input, so a finger that lands
// on a button is known to be over the UI when the squad's joystick asks.
#include "engine/core/Component.h"

class UiPointerInput : public engine::Component {
protected:
    void Update() override;
};
