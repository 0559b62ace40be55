#pragma once
// A touch source: reads the screen's touches (or the mouse) each frame and reports the driving finger going
// down, moving and going up, with its screen position (x, y, 0) in pixels from the bottom left.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

class AInputProvider : public engine::Component {
public:
    /// The mouse source ignores presses that begin over a UI element when set.
    bool considerFingerOverUI = false;

    engine::Event<engine::Vector3> OnFingerDown;
    engine::Event<engine::Vector3> OnFingerUpdate;
    engine::Event<engine::Vector3> OnFingerUp;

    void InvokeOnFingerDown(engine::Vector3 position) { OnFingerDown.Raise(position); }
    void InvokeOnFingerUpdate(engine::Vector3 position) { OnFingerUpdate.Raise(position); }
    void InvokeOnFingerUp(engine::Vector3 position) { OnFingerUp.Raise(position); }

protected:
    AInputProvider() = default;
};
