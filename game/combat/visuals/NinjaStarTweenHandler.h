#pragma once
// The spin of a thrown ninja star: a random tilt, one full turn that speeds up, then even full turns without
// end while the star flies.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class NinjaStarTweenHandler : public engine::Component {
public:
    float tweenDuration = 0.3f;  ///< [Units: s] one turn

    bool IsSpinning() const { return _spin.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override { _spin.Kill(); }

private:
    engine::Tween _spin;
};
