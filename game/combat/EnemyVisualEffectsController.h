#pragma once
// Places effects that follow an enemy unit (the ice of a freeze). The pooled particle effects are the
// particle work's; until they exist the controller keeps the effect that is showing and its end time, and
// hands each new effect to `effectSpawner` when one is set.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "foundation/ParticleType.h"

class EnemyVisualEffectsController : public engine::Component {
public:
    /// Editor values: where effects sit on the unit and their size.
    engine::Vector3 offset;
    float scale = 1.0f;

    /// Called with the unit, the effect type, its duration, offset and scale (the particle pools' entry point).
    static inline std::function<void(engine::Component& unit, ParticleType type, float duration, engine::Vector3 offset,
                                     float scale)>
        effectSpawner;

    /// Shows a pooled effect of the type on the unit for `duration` seconds (None shows nothing).
    void SetEffect(ParticleType particleType, float duration);

    /// The effect shown last and whether it still shows.
    ParticleType CurrentEffect() const;

private:
    int _shownType = 0;
    double _shownUntil = 0.0;
};
