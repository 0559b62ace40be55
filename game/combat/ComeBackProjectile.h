#pragma once
// The returning star: flies out to its point (eased), then back to its user; it can hit each object once on
// the way out and once on the way back, and is released when 96 % of the way back has passed.
#include <array>
#include <vector>

#include "combat/Projectile.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

class ComeBackProjectile : public Projectile {
public:
    static constexpr int HitBufferSize = 5;

    engine::Handle<engine::GameObject> visual;
    /// Each leg lasts testDuration / speed seconds. [Limit: > 0]
    int testDuration = 10;

    void SetProjectileTarget(engine::Vector3 targetPos) override;
    void OnPoolRelease() override;
    /// The object to come back to (set by the firing skill after SetProjectileTarget).
    void SetProjectileUser(engine::GameObject* user) { _user.Reset(user); }
    bool IsReturning() const { return _returning; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    float LegDuration() const;
    engine::Routine Return();

    std::array<engine::Collider*, HitBufferSize> _hitBuffer{};
    std::vector<const engine::Collider*> _damaged;
    engine::Handle<engine::GameObject> _user;
    /// Where the user was last seen: a star whose user is gone still comes back there.
    engine::Vector3 _lastUserPosition;
    engine::Tween _outTween;
    engine::RoutineHandle _returnRoutine;
    bool _returning = false;
};
