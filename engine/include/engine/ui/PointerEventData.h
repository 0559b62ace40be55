#pragma once
// The state of one pointer (a finger or the mouse), passed to pointer handlers.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 delta;          // since the previous sample
    Vector2 pressPosition;
    bool hasPosition = false;  // a sample has been seen
    bool isDown = false;
    bool dragging = false;
    bool eligibleForClick = false;
    int64_t pressFrame = -1;
    RaycastResult currentRaycast;  // front-most hit of the last sample
    RaycastResult pressRaycast;
    Handle<GameObject> pointerEnter;  // object the pointer is over (the hit object)
    Handle<GameObject> pointerPress;  // object that received the press (down or click handler)
    Handle<GameObject> pointerDrag;   // object that receives drag events
};

} // namespace engine::ui
