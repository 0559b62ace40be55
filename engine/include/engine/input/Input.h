#pragma once
// This frame's pointer state, read by game code (touch providers, tap handling, pinch zoom). The
// mouse acts as finger 0 while its left button is held; the wheel in a window makes a two-finger
// pinch (fingers 1 and 2 upwards, so it never steers finger 0's joystick). Touches are listed in the
// order their fingers went down. The state changes only at the start of a frame.
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    static int TouchCount();
    /// The touch at an index of this frame's list; index out of range: a touch with fingerId -1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    /// Buttons: 0 left, 1 right, 2 middle. Down and up are true only in the frame of the change.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    /// Pixels from the bottom left, z = 0.
    static Vector3 MousePosition();
    /// Wheel notches this frame (y positive: away from the player).
    static Vector2 MouseScrollDelta();
    static bool TouchSupported() { return true; }
};

} // namespace engine
