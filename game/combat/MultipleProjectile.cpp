/*
 * Flies a group of child pellets under one pooled projectile. A physics step first moves the
 * active pellets, then tests them one by one, and a pellet that overlaps something is switched
 * off, so its active flag records whether it is spent. OnEnable places the pellets again and
 * switches them on for the next flight. FixedUpdate moves the children and not the parent, whose
 * forward and position give the damage direction and the origin of the knock-back.
 */
#include "combat/MultipleProjectile.h"

#include "combat/Enemy.h"
#include "combat/EnemyKnockBack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void MultipleProjectile::OnCreate() {
    if (bucks.empty())
        for (engine::Transform* child : GetTransform().Children()) bucks.emplace_back(&child->GetGameObject());
    // Sized only while empty, so a subclass may choose another size first; FixedUpdate takes the
    // query's capacity from the vector.
    if (_hitBuffer.empty()) _hitBuffer.resize(HitBufferSize);
}

// By default the pellets share the projectile's origin, so their spread comes from their own
// facings alone.
void MultipleProjectile::PlacePellet(size_t, engine::Transform& pellet) { pellet.SetLocalPosition(engine::Vector3::Zero()); }

void MultipleProjectile::OnEnable() {
    for (size_t i = 0; i < bucks.size(); ++i) {
        engine::GameObject* pellet = bucks[i].Get();
        if (pellet == nullptr) continue;
        PlacePellet(i, pellet->GetTransform());
        pellet->SetActive(true);
    }
}

void MultipleProjectile::OnPoolRelease() {
    Projectile::OnPoolRelease();
    _travelledDistance = 0.0f;
}

int MultipleProjectile::ActivePelletCount() const {
    int count = 0;
    for (const auto& handle : bucks)
        if (const engine::GameObject* pellet = handle.Get(); pellet != nullptr && pellet->ActiveSelf()) ++count;
    return count;
}

bool MultipleProjectile::ReleaseWhenSpent() {
    if (ActivePelletCount() > 0) return false;
    state = State::Hit;
    ReleaseSelf();
    return true;
}

// No record of hit colliders is kept: three pellets meeting one enemy damage and push it three
// times.
void MultipleProjectile::HitCollider(engine::Collider& collider) {
    DealDamage(collider, GetTransform().Forward());
    if (_knockBackDistance > 0.0f)
        if (Enemy* enemy = collider.GetComponent<Enemy>())
            EnemyKnockBack::Push(*enemy, GetTransform().Position(), _knockBackDistance, _knockBackDuration);
}

void MultipleProjectile::FixedUpdate() {
    if (state != State::Shot) return;
    if (ReleaseWhenSpent()) return;
    const float distance = projectileData.speed * engine::Time::DeltaTime();
    for (const auto& handle : bucks) {
        engine::GameObject* pellet = handle.Get();
        if (pellet == nullptr || !pellet->ActiveSelf()) continue;
        engine::Transform& transform = pellet->GetTransform();
        transform.SetPosition(transform.Position() + transform.Forward() * distance);
    }
    _travelledDistance += distance;
    const int capacity = static_cast<int>(_hitBuffer.size());
    for (const auto& handle : bucks) {
        engine::GameObject* pellet = handle.Get();
        if (pellet == nullptr || !pellet->ActiveSelf()) continue;
        int count = engine::Physics::OverlapSphereNonAlloc(pellet->GetTransform().Position(), collideRadius,
                                                           _hitBuffer.data(), capacity, projectileData.collideLayerMask);
        for (int i = 0; i < count; ++i) {
            engine::Collider* collider = _hitBuffer[static_cast<size_t>(i)];
            if (collider != nullptr && OnDamageLayers(*collider)) HitCollider(*collider);
            // The damage may have ended the flight; going on would move or switch off pellets that
            // no longer belong to it.
            if (state != State::Shot) return;
        }
        // Whatever the collide mask finds spends the pellet, so a collider off the damage layers
        // stops it without being damaged.
        if (count > 0) pellet->SetActive(false);
    }
    // Spent pellets are released at the next step; the distance ends the rest (never both: one release).
    if (_travelledDistance >= projectileData.travelDistance) {
        state = State::Hit;
        ReleaseSelf();
    }
}
