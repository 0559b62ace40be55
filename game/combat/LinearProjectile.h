#pragma once
// The straight shot: flies level along its heading each physics step, optionally falling nose down and
// sticking in the ground, optionally piercing, optionally healing. It is released at its travel distance, at
// an impact (not when piercing), or 3 s after it stuck in the ground.
#include <array>
#include <vector>

#include "combat/Projectile.h"
#include "engine/core/GameObject.h"

class LinearProjectile : public Projectile {
public:
    static constexpr int HitBufferSize = 5;

    bool isHealer = false;
    bool doFall = false;
    bool doStickInGround = false;
    bool isPierceWeapon = false;
    /// The model; hidden while the impact effect plays.
    engine::Handle<engine::GameObject> visual;

    void SetProjectileTarget(engine::Vector3 targetPos) override;
    void OnCollided() override;
    void OnPoolRelease() override;

    float TravelledDistance() const { return _travelledDistance; }

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    /// True when something was found (the impact handling ran).
    bool HitTest();
    bool AlreadyDamaged(const engine::Collider& collider) const;

    float _travelledDistance = 0.0f;
    std::array<engine::Collider*, HitBufferSize> _hitBuffer{};
    float _timeStuck = 0.0f;
    bool _sinking = false;
    std::vector<engine::Handle<engine::Collider>> _damagedColliders;
};
