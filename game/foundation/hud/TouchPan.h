#pragma once
// Drags a large UI image (the world map) with the finger, within limits. Holding the finger away from where it
// went down keeps the image moving, like a joystick.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utilities/RangeFloat.h"

class TouchPan : public engine::Component {
public:
    Zubaris::Utilities::RangeFloat xLimits{-500.0f, 500.0f};
    Zubaris::Utilities::RangeFloat yLimits{-500.0f, 500.0f};
    float panSpeed = 1.0f;

    /// Moves the image by `direction` * panSpeed within the limits.
    void Pan(engine::Vector2 direction);

protected:
    void OnStart() override;
    void Update() override;

private:
    engine::Handle<engine::ui::RectTransform> _connectedRectTransform;
    engine::Vector2 _touchStart;
};
