#pragma once
// A missile on a random curved path: through a point a tenth of the way, a random arc point and a point near the
// target. Contact or the path's end explodes it with impactRadius. The flight lasts distance / 10 seconds, kept
// between 0.5 and 1 s.
#include <array>
#include <vector>

#include "combat/Projectile.h"
#include "engine/tween/Tween.h"

class DirectedProjectile : public Projectile {
public:
    static constexpr int HitBufferSize = 10;

    engine::Handle<engine::GameObject> visual;
    /// [Units: m] the explosion sphere.
    float impactRadius = 1.5f;
    /// How far sideways the arc may bend (a fraction of the way's sixth).
    float offsetRadius = 1.0f;
    /// Fly the first tenth straight before curving.
    bool doStartWithStraightLine = false;

    void SetProjectileTarget(engine::Vector3 targetPos) override;
    void OnCollided() override;
    void ReleaseSelf() override;

    /// [Units: s] the flight time over a distance: distance / 10 within [0.5, 1].
    static float FlightDuration(float distance);
    /// The four path points for a flight from `start` to `target` (the random draws in the order the path
    /// needs them).
    std::array<engine::Vector3, 4> PathPoints(engine::Vector3 start, engine::Vector3 target) const;

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    engine::Vector3 ArcCandidate(engine::Vector3 mid, float distance) const;

    std::array<engine::Collider*, HitBufferSize> _hitBuffer{};
    engine::Tween _pathTween;
};
