#pragma once
// The circle telegraph of an area slam: it fills until the slam lands.
#include "combat/RadialFillPreview.h"
#include "engine/core/Transform.h"

class StandartCircularFillPreview : public RadialFillPreview {
public:
    /// Own scale (1, 1, 1) x r.
    void SetRadius(float r) { GetTransform().SetLocalScale(engine::Vector3::One() * r); }
};
