#pragma once
// Places pooled effects that follow an enemy unit (the ice of a freeze) and keeps the effect that is showing
// and its end time.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "foundation/ParticleType.h"

class EnemyVisualEffectsController : public engine::Component {
public:
    /// Editor values: where effects sit on the unit and their size.
    engine::Vector3 offset;
    float scale = 1.0f;

    /// Shows a pooled effect of the type on the unit for `duration` seconds (None shows nothing).
    void SetEffect(ParticleType particleType, float duration);

    /// The effect shown last and whether it still shows.
    ParticleType CurrentEffect() const;

private:
    int _shownType = 0;
    double _shownUntil = 0.0;
};
