/*
 * Holds the ranges from which the ends of a drift and a sway are drawn at start, and the lerpers
 * stepped each frame.
 */
#pragma once
// A decoration that drifts and sways between random points of its ranges.
#include "engine/core/Component.h"
#include "foundation/utilities/Lerper.h"
#include "foundation/utilities/RangeVector3.h"

class RandomFloatingObject : public engine::Component {
public:
    // Set both ranges before OnStart, which reads them once.
    Zubaris::Utilities::RangeVector3 positionRange;
    Zubaris::Utilities::RangeVector3 eulerRange;

    // Returned by reference, so a caller can change the running motion.
    Zubaris::Utilities::LerperVector3& PositionLerper() { return _positionLerper; }
    Zubaris::Utilities::LerperVector3& RotationLerper() { return _rotationLerper; }

protected:
    void OnStart() override;
    void Update() override;

private:
    Zubaris::Utilities::LerperVector3 _positionLerper;
    Zubaris::Utilities::LerperVector3 _rotationLerper;
};
