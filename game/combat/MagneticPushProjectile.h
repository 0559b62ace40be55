#pragma once
// The pushing wave: flies straight through everything to its travel distance, pushing each enemy it meets once
// (never a boss) and damaging each object on its damage layers once. It has no impact of its own.
#include <array>
#include <vector>

#include "combat/Projectile.h"

class MagneticPushProjectile : public Projectile {
public:
    static constexpr int HitBufferSize = 20;

    /// [Units: m] how far a pushed enemy moves.
    float pushForce = 3.0f;
    /// [Units: s]
    float pushDuration = 0.5f;

    void SetProjectileTarget(engine::Vector3 targetPos) override;
    void OnCollided() override {}
    void OnPoolRelease() override;

protected:
    void OnEnable() override { _pushed.clear(); }
    void FixedUpdate() override;

private:
    void PushTest();

    float _travelledDistance = 0.0f;
    std::array<engine::Collider*, HitBufferSize> _hitBuffer{};
    std::vector<const engine::Collider*> _pushed;
};
