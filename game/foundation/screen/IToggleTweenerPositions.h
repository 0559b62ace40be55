#pragma once
// The two places a sliding UI element moves between (its shown and its hidden position). The screen
// adaptation moves them with the element, so that later slide-ins use the adapted place.
#include "engine/math/Vector2.h"

namespace Zubaris::Utilities {

class IToggleTweenerPositions {
public:
    virtual ~IToggleTweenerPositions() = default;
    virtual void SetTargetPos(engine::Vector2 anchoredPosition) = 0;
    virtual void SetDefaultPos(engine::Vector2 anchoredPosition) = 0;
};

} // namespace Zubaris::Utilities
