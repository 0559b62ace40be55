#pragma once
// A pulse each time the object shows: from orgScale to topScale and back, `loops` times.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class ScaleUpOnEnabled : public engine::Component {
public:
    engine::Vector3 orgScale = engine::Vector3::One();
    engine::Vector3 topScale{1.15f, 1.15f, 1.15f};
    float duration = 0.25f;  ///< [Units: s]
    int loops = 2;

protected:
    void OnEnable() override;
};
