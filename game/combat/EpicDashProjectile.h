#pragma once
// The hero's dash: one high jump onto the landing point. From half-way it tests for contact; a contact (or the
// landing) damages everything within hitRadius and ends the dash. The hero rides it out of sight and comes back
// where it lands.
#include <array>

#include "combat/Projectile.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"

class EpicDashProjectile : public Projectile {
public:
    static constexpr int HitBufferSize = 20;

    /// [Units: m] the damage sphere.
    float hitRadius = 2.0f;
    engine::Handle<engine::GameObject> visual;

    void SetProjectileTarget(engine::Vector3 targetPos, float dashHeight, float dashDuration,
                             engine::Ease dashEase) override;
    void OverrideProjectileRadius(float newCollideRadius) override;
    void OnCollided() override;
    void OnPoolRelease() override;

    bool DoHitCheck() const { return _doHitCheck; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    std::array<engine::Collider*, HitBufferSize> _hitBuffer{};
    engine::Tween _jumpTween;
    engine::Quaternion _visualRotation = engine::Quaternion::Identity();
    bool _doHitCheck = false;
};
