#pragma once
// The flame thrower's puff: a child body flies 12 m along the projectile's facing while the hit sphere grows
// from collideRadius to maxCollideRadius; each object is burnt once. A flame is bound to the weapon that fired
// it and goes out when that weapon leaves combat.
#include <array>
#include <vector>

#include "combat/Projectile.h"
#include "engine/core/Event.h"

class Weapon;

class FlameProjectile : public Projectile {
public:
    static constexpr int HitBufferSize = 5;
    /// [Units: m] a flame's length, whatever the travel distance says.
    static constexpr float FlameLength = 12.0f;

    /// [Units: m] the hit radius at the end of the flame.
    float maxCollideRadius = 1.2f;

    void SetProjectileTarget(engine::Vector3 targetPos) override;
    void OnPoolRelease() override;
    /// Binds the flame to its weapon: it is released when the weapon leaves combat.
    void SetWeapon(Weapon& weapon);
    void ExitCombat() { ReleaseSelf(); }

    float CurrentCollideRadius() const { return _currentCollideRadius; }
    const Weapon* BoundWeapon() const { return _weapon.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override { Unbind(); }
    void FixedUpdate() override;

private:
    void Unbind();

    float _currentCollideRadius = 0.0f;
    float _travelledDistance = 0.0f;
    engine::Handle<engine::Transform> _body;
    std::array<engine::Collider*, HitBufferSize> _hitBuffer{};
    std::vector<const engine::Collider*> _damaged;
    engine::Handle<Weapon> _weapon;
    engine::EventToken _exitToken{};
};
