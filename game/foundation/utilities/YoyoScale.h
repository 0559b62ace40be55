#pragma once
#include "engine/core/Component.h"
#include "foundation/utilities/Lerper.h"

namespace Zubaris::Utilities {

/// Drives the object's local scale with a lerper (its ends, speed and loop type are set by the builder).
class YoyoScale : public engine::Component {
public:
    LerperVector3 scaleLerper;

protected:
    void Update() override;
};

} // namespace Zubaris::Utilities
