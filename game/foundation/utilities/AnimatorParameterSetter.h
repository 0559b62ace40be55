#pragma once
#include <string>

#include "engine/core/Component.h"
#include "foundation/utilities/RangeFloat.h"

namespace Zubaris::Utilities {

/// Sets a float parameter of the animator on the same object on its first frame: a fixed value, or a
/// random pick of a range (so props that share a controller do not move in step).
class AnimatorParameterSetter : public engine::Component {
public:
    std::string key;
    bool randomValue = false;
    float parameterValue = 1.0f;
    RangeFloat valueRange;

protected:
    void OnStart() override;
};

} // namespace Zubaris::Utilities
