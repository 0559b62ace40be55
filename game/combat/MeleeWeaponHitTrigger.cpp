/*
 * Turns a weapon's open hit window into hits. OnStart finds the weapon and subscribes to its two
 * window events, whose handlers switch _windowOpen. While it is open, FixedUpdate overlaps a box
 * against the weapon's damage layers and sends newly met damageable colliders to
 * MeleeWeapon::OnTargetHit, which deals the damage.
 */
#include "combat/MeleeWeaponHitTrigger.h"

#include "combat/MeleeWeapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/IDamagable.h"

void MeleeWeaponHitTrigger::OnStart() {
    MeleeWeapon* weapon = secondaryWeaponConnected.Get();
    if (weapon == nullptr) weapon = GetComponentInParent<MeleeWeapon>(true);
    _weapon.Reset(weapon);
    if (weapon == nullptr) return;
    weapon->OnHitEnabled.Subscribe(*this, [this] {
        // Cleared on opening, so a collider hit in the last swing can be hit again in this one.
        _hitThisWindow.clear();
        _windowOpen = true;
    });
    weapon->OnHitDisabled.Subscribe(*this, [this] { _windowOpen = false; });
}

void MeleeWeaponHitTrigger::OnDestroy() {
    if (MeleeWeapon* weapon = _weapon.Get()) {
        weapon->OnHitEnabled.UnsubscribeOwner(this);
        weapon->OnHitDisabled.UnsubscribeOwner(this);
    }
}

bool MeleeWeaponHitTrigger::AlreadyHit(const engine::Collider& collider) const {
    for (const auto& handle : _hitThisWindow)
        if (handle.Get() == &collider) return true;
    return false;
}

void MeleeWeaponHitTrigger::FixedUpdate() {
    MeleeWeapon* weapon = _weapon.Get();
    if (!_windowOpen || weapon == nullptr) return;
    const engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    _count = engine::Physics::OverlapBoxNonAlloc(transform.TransformPoint(hitBounds.center), hitBounds.extents,
                                                 _buffer.data(), BufferSize, transform.Rotation(), weapon->damageLayers);
    for (int i = 0; i < _count; ++i) {
        engine::Collider* collider = _buffer[static_cast<size_t>(i)];
        if (collider == nullptr || AlreadyHit(*collider)) continue;
        // Listed before the IDamagable lookup, so a collider without one is not looked up again in
        // this window.
        _hitThisWindow.emplace_back(collider);
        auto* damageable = collider->GetComponent<IDamagable>();
        if (damageable == nullptr) continue;
        // Runs from the target to this object's origin, which differs from the box centre when
        // hitBounds is offset.
        engine::Vector3 toTrigger = position - collider->GetTransform().Position();
        engine::Vector3 direction = toTrigger.Normalized();
        weapon->OnTargetHit(*damageable, collider->GetGameObject(), direction);
        if (!_windowOpen) return;  // the hit ended the swing (the hero died meanwhile)
    }
}
