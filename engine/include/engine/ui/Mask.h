#pragma once
// Clips the children to this object's rectangle, for drawing and for hit tests (a press outside the
// mask never reaches a clipped child). Clipping is a screen-space axis-aligned rectangle (the
// bounding box of the rectangle's screen corners), so rotated masks clip to their bounds.
// Nested masks intersect. The Graphic on the mask object itself is drawn unless showMaskGraphic is off.
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Mask : public UiBehaviour {
public:
    Mask() = default;
    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool on);

private:
    bool _showMaskGraphic = true;
};

} // namespace engine::ui
