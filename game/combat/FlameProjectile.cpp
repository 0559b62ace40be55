/*
 * Pushes a body forward every fixed step, widens its hit sphere with the distance covered and
 * tries each collider it meets once. SetProjectileTarget sets the facing that FixedUpdate flies
 * along. The flight ends at FlameLength or earlier, when the bound weapon's exitCombat event
 * releases the flame. State is reset in two places: OnEnable clears the hit list, radius and body
 * position, OnPoolRelease the distance and the weapon binding.
 */
#include "combat/FlameProjectile.h"

#include <algorithm>

#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void FlameProjectile::OnCreate() {
    // The moving body is the first child; a template without one moves the projectile itself.
    engine::Transform& transform = GetTransform();
    _body.Reset(transform.ChildCount() > 0 ? transform.GetChild(0) : &transform);
}

void FlameProjectile::OnEnable() {
    _damaged.clear();
    _currentCollideRadius = collideRadius;
    // Only a separate child goes back to the origin. When the body is the projectile itself, this
    // would throw it from its spawn position to its parent's origin.
    if (engine::Transform* body = _body.Get(); body != nullptr && body != &GetTransform())
        body->SetLocalPosition(engine::Vector3::Zero());
}

void FlameProjectile::OnPoolRelease() {
    Projectile::OnPoolRelease();
    _travelledDistance = 0.0f;
    // Without this a flame waiting in the pool, or reused by another weapon, would still be
    // released by its former weapon's event.
    Unbind();
}

void FlameProjectile::SetProjectileTarget(engine::Vector3 targetPos) {
    engine::Transform& transform = GetTransform();
    engine::Vector3 flat = targetPos - transform.Position();
    // Height is dropped so the flame flies level. A target straight above or below leaves no
    // direction to look in, and the current rotation stays.
    flat.y = 0.0f;
    if (flat.SqrMagnitude() > 1e-10f) transform.SetRotation(engine::Quaternion::LookRotation(flat));
}

void FlameProjectile::SetWeapon(Weapon& weapon) {
    // The old subscription has to go first, since its token is overwritten below and could not be
    // removed afterwards.
    Unbind();
    _weapon.Reset(&weapon);
    _exitToken = weapon.exitCombat.Subscribe(*this, [this] { ExitCombat(); });
}

void FlameProjectile::Unbind() {
    if (Weapon* weapon = _weapon.Get()) weapon->exitCombat.Unsubscribe(_exitToken);
    _weapon.Reset();
    _exitToken = {};
}

void FlameProjectile::FixedUpdate() {
    if (state != State::Shot) return;
    engine::Transform* body = _body.Get();
    if (body == nullptr) return;
    const float distance = projectileData.speed * engine::Time::DeltaTime();
    // Only the body advances when it is a child; the projectile's own transform stays at the
    // muzzle and supplies the direction.
    body->SetPosition(body->Position() + GetTransform().Forward() * distance);
    _travelledDistance += distance;
    // Grows linearly with distance: with radii of 0.4 and 1.2, a flame 6 m along its 12 m has 0.4
    // + 0.8 * 0.5 = 0.8 m.
    _currentCollideRadius = collideRadius + (maxCollideRadius - collideRadius) *
                                                engine::Mathf::Clamp01(_travelledDistance / FlameLength);
    int count = engine::Physics::OverlapSphereNonAlloc(body->Position(), _currentCollideRadius, _hitBuffer.data(),
                                                       HitBufferSize, projectileData.collideLayerMask);
    const engine::Vector3 forward = GetTransform().Forward();
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _hitBuffer[static_cast<size_t>(i)];
        if (collider == nullptr || std::find(_damaged.begin(), _damaged.end(), collider) != _damaged.end()) continue;
        // Remembered before the layer check and the damage, so a collider that was refused is not
        // tried again in later steps either.
        _damaged.push_back(collider);
        if (OnDamageLayers(*collider) && DealDamage(*collider, forward)) OnHitEnemy(collider);
        // Dealing the damage or handling the hit may have ended this flight; the remaining
        // colliders are then left alone.
        if (state != State::Shot) return;
    }
    if (_travelledDistance >= FlameLength) {
        state = State::Hit;
        ReleaseSelf();
    }
}
