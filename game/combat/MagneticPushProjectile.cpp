/*
 * Carries a wave forward each physics step, tests for colliders after the move and releases the
 * object at its travel distance. PushTest notes each new collider on the damage layers in _pushed,
 * pushes it if it is an enemy, and then damages it. That list lasts one flight: OnEnable clears
 * it, while OnPoolRelease resets the distance.
 */
#include "combat/MagneticPushProjectile.h"

#include <algorithm>

#include "combat/Enemy.h"
#include "combat/EnemyKnockBack.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void MagneticPushProjectile::OnPoolRelease() {
    Projectile::OnPoolRelease();
    _travelledDistance = 0.0f;
}

void MagneticPushProjectile::SetProjectileTarget(engine::Vector3 targetPos) {
    if ((targetPos - GetTransform().Position()).SqrMagnitude() > 1e-10f) GetTransform().LookAt(targetPos);
}

void MagneticPushProjectile::FixedUpdate() {
    if (state != State::Shot) return;
    const float distance = projectileData.speed * engine::Time::DeltaTime();
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + transform.Forward() * distance);
    _travelledDistance += distance;
    PushTest();
    if (state == State::Shot && _travelledDistance >= projectileData.travelDistance) {
        state = State::Hit;
        ReleaseSelf();
    }
}

void MagneticPushProjectile::PushTest() {
    const engine::Vector3 position = GetTransform().Position();
    int count = engine::Physics::OverlapSphereNonAlloc(position, collideRadius, _hitBuffer.data(), HitBufferSize,
                                                       projectileData.collideLayerMask);
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _hitBuffer[static_cast<size_t>(i)];
        if (collider == nullptr || !OnDamageLayers(*collider)) continue;
        if (std::find(_pushed.begin(), _pushed.end(), collider) != _pushed.end()) continue;
        // Noted before the damage is dealt. Entries are compared by address and not dereferenced,
        // so one whose collider is gone does no harm here.
        _pushed.push_back(collider);
        if (Enemy* enemy = collider->GetComponent<Enemy>())
            EnemyKnockBack::Push(*enemy, position, pushForce, pushDuration);
        DealDamage(*collider, GetTransform().Forward());
        // The damage may have ended this flight, and the remaining hits then no longer belong to
        // it.
        if (state != State::Shot) return;
    }
}
