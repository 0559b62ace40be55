#pragma once
// A HUD resource counter, as the wallet sees it: the two operations it calls. It sits in the foundation
// because the catalogue holds it; the HUD's counter (meta) derives from it.
#include "engine/core/Component.h"

class ResourceUI : public engine::Component {
public:
    /// Shows the amount.
    virtual void SetAmount(int /*amount*/) {}
    /// Fill of the storage bar (amount / capacity).
    virtual void SetFillAmount(float /*fill*/) {}
};
