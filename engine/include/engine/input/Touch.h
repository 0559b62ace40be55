#pragma once
// One finger on the screen in the current frame. Positions are screen pixels with the origin at the
// bottom left.
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    Vector2 position;
    /// Movement since the previous frame (zero in the frame the finger went down).
    Vector2 deltaPosition;
    /// Real seconds since this finger last changed.
    float deltaTime = 0.0f;
    int tapCount = 1;
};

} // namespace engine
