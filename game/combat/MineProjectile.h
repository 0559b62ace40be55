#pragma once
// A mine: a short hop onto its point, armed half a second after landing; whatever enters it then sets it off
// (damaging every object on its damage layers), and an untouched mine vanishes 5 s after arming.
#include <array>

#include "combat/Projectile.h"
#include "engine/tween/Tween.h"

class MineProjectile : public Projectile {
public:
    static constexpr int HitBufferSize = 5;
    /// [Units: s]
    static constexpr float HopDuration = 0.5f;
    static constexpr float ArmDelay = 0.5f;
    static constexpr float ArmedLifetime = 5.0f;

    engine::Handle<engine::GameObject> visual;

    void SetProjectileTarget(engine::Vector3 targetPos) override;
    void OnCollided() override;
    void OnPoolRelease() override;

    bool IsArmed() const { return state == State::Stuck; }

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    std::array<engine::Collider*, HitBufferSize> _hitBuffer{};
    engine::Tween _jumpTween;
    float _timeArmed = 0.0f;
};
