#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Zubaris::Utilities {

/// What the two yoyo movers share: a start point, an endless back-and-forth tween with an in-out sine
/// ease, and the return to the start point when switched off (a bob stopped mid-way would otherwise
/// become the next start point and creep a little further at every toggle, as area streaming does).
class YoyoMover : public engine::Component {
public:
    float time = 3.0f;             ///< [Units: s] one way
    bool independentUpdate = true;  ///< runs on unscaled time
    engine::Vector3 startPoint;
    bool isStartPointManuallySet = false;

    /// Moves the object to `point` and moves around it from now on.
    void SetStartPoint(engine::Vector3 point);

protected:
    /// Takes the start point unless one was set by hand, then starts the tween that MakeTween returns.
    void OnEnable() override;
    void OnDisable() override;
    virtual engine::Tween MakeTween() = 0;

private:
    engine::Tween _tween;
};

} // namespace Zubaris::Utilities
