#pragma once
// Lobbed bombs: a jump with two bounces and a spin to the target point. A bomb that touches something on the
// way damages everything within damageRadius and bursts; one that lands untouched bursts harmlessly.
#include <array>

#include "combat/Projectile.h"
#include "engine/tween/Tween.h"

class CurvedProjectile : public Projectile {
public:
    static constexpr int HitBufferSize = 20;

    engine::Handle<engine::GameObject> visual;
    /// [Units: m] the damage sphere at contact.
    float damageRadius = 1.5f;

    void SetProjectileTarget(engine::Vector3 targetPos) override;
    void OnCollided() override;
    void OnPoolRelease() override;

    /// [Units: s] how long a lob over `distance` takes: distance x 0.5 x 0.3.
    static float FlightDuration(float distance) { return distance * 0.5f * 0.3f; }

protected:
    void OnEnable() override;
    void FixedUpdate() override { HitCheck(); }
    /// The contact test of each physics step; true when it ended the flight.
    virtual bool HitCheck();
    void KillMovement();

    std::array<engine::Collider*, HitBufferSize> _hitBuffer{};
    engine::Tween _jumpTween;
    engine::Tween _spinTween;
};
