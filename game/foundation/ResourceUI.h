#pragma once
// A HUD resource counter. Only the two operations the wallet calls are declared here; the HUD work
// completes the widget.
#include "engine/core/Component.h"

class ResourceUI : public engine::Component {
public:
    /// Shows the amount.
    virtual void SetAmount(int /*amount*/) {}
    /// Fill of the storage bar (amount / capacity).
    virtual void SetFillAmount(float /*fill*/) {}
};
