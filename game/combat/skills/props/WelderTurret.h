#pragma once
// A turret the welder carries in its backpack, throws, and that then shoots on its own: every attackCooldown
// it scans around its head, turns to the nearest enemy on the ground plane and fires along its facing, until
// its duration has run out; then it raises onAttackFinish and the skill packs it away. Its shots carry the
// turret itself as their inflictor, so a kill by a turret has no hero as its last hitter.
#include <array>
#include <cstdint>

#include "combat/ProjectileType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}

class WelderTurret : public engine::Component {
public:
    static constexpr int HitSlots = 10;

    float attackRadius = 6.0f;    ///< [Units: m] reach and shot travel
    float attackCooldown = 1.0f;  ///< [Units: s] between scans
    std::uint32_t damageLayers = 0;
    ProjectileType projectileType = ProjectileType::LaserBulletBlue;
    engine::Handle<engine::Transform> projectileSpawnPoint;
    engine::Handle<engine::Transform> turretHead;
    /// The unfolded turret.
    engine::Handle<engine::GameObject> turretVisual;
    /// The packed look (shown in the backpack and the hand).
    engine::Handle<engine::GameObject> backPackVisual;
    /// The throw: how far ahead it lands and how long it flies (its landing unfolds it).
    float throwDistance = 1.5f;   ///< [Units: m]
    float throwDuration = 0.45f;  ///< [Units: s]
    /// Raised when the turret has shot for its whole duration.
    engine::Event<> onAttackFinish;

    /// Packed, under `parent` at its origin. A turret still flying or shooting stops first.
    void SetParentAndReset(engine::Transform* parent);
    void SetStats(float damage, float projectileSpeed, float turretDuration);
    /// Leaves the hand facing `direction` and flies to the ground ahead; its landing calls SkillEnd.
    void ThrowTurret(engine::Vector3 direction);
    /// Landed: unfolds and starts shooting.
    void SkillEnd();
    void AttackFinish() { onAttackFinish.Raise(); }
    /// The found collider nearest to the head on the ground plane (a later one wins only when strictly nearer).
    engine::Collider* FindClosestTarget(engine::Collider* const* colliders, int count) const;

    bool IsShooting() const { return _attack.IsRunning(); }
    bool IsDeployed() const { return _deployed; }
    float Damage() const { return _damage; }
    int ShotsFired() const { return _shots; }
    int Scans() const { return _scans; }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Routine AttackRoutine();
    void Shoot();
    void StopAll();

    float _damage = 0.0f;
    float _projectileSpeed = 7.0f;
    float _turretDuration = 5.0f;
    bool _deployed = false;
    int _shots = 0;
    int _scans = 0;
    engine::RoutineHandle _attack;
    engine::Tween _flight;
    engine::Tween _turn;
    std::array<engine::Collider*, HitSlots> _hitObjects{};
};
