/*
 * Runs a turret from packed, through a thrown arc, to a timed loop of scan, turn and shoot.
 * ThrowTurret starts the flight tween, its completion calls SkillEnd, and that starts
 * AttackRoutine. Each scan aims the head with a second tween whose completion fires the shot.
 * StopAll ends the routine and both tweens, and the deployed flag guards Shoot against a turn that
 * completes late. SetStats has to come before the landing for the whole attack to use the new
 * values.
 */
#include "combat/skills/props/WelderTurret.h"

#include <cmath>

#include "combat/Projectile.h"
#include "combat/ProjectileManager.h"
#include "combat/skills/props/SkillAreaHits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

void WelderTurret::OnCreate() {
    if (engine::GameObject* unfolded = turretVisual.Get()) unfolded->SetActive(false);
}

void WelderTurret::OnDisable() { StopAll(); }

void WelderTurret::StopAll() {
    StopRoutine(_attack);
    _flight.Kill();
    _turn.Kill();
    _deployed = false;
}

void WelderTurret::SetParentAndReset(engine::Transform* parent) {
    // A turret reused while it still flies or shoots would go on shooting from the bag.
    StopAll();
    // The visuals are switched back here because StopAll touches only the running work, not the
    // look.
    if (engine::GameObject* unfolded = turretVisual.Get()) unfolded->SetActive(false);
    if (engine::GameObject* packed = backPackVisual.Get()) packed->SetActive(true);
    engine::Transform& self = GetTransform();
    self.SetParent(parent, false);
    self.SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
    if (engine::Transform* head = turretHead.Get()) head->SetLocalRotation(engine::Quaternion::Identity());
}

void WelderTurret::SetStats(float damage, float projectileSpeed, float turretDuration) {
    _damage = damage;
    _projectileSpeed = projectileSpeed;
    _turretDuration = turretDuration;
}

void WelderTurret::ThrowTurret(engine::Vector3 direction) {
    StopAll();
    engine::Transform& self = GetTransform();
    self.SetParent(nullptr, true);
    engine::Vector3 flat{direction.x, 0.0f, direction.z};
    // A direction pointing almost straight up or down leaves no ground heading to normalise, so
    // world forward stands in.
    if (flat.Magnitude() < 1e-4f) flat = engine::Vector3::Forward();
    flat = flat.Normalized();
    self.SetRotation(engine::Quaternion::LookRotation(flat, engine::Vector3::Up()));
    engine::Vector3 landing = self.Position() + flat * throwDistance;
    engine::NavMeshHit ground;
    // Snaps the landing point to walkable ground within 3 m. Failing that, it lands 1 m below the
    // point of release: thrown from a height of 1.2, it comes down at 0.2.
    if (engine::NavMesh::SamplePosition(landing, 3.0f, ground)) landing = ground.position;
    else landing.y = self.Position().y - 1.0f;
    engine::Handle<WelderTurret> selfHandle(this);
    _flight = engine::Tweens::Jump(self, landing, 1.0f, 1, throwDuration).SetEase(engine::Ease::Linear).OnComplete([selfHandle] {
        if (WelderTurret* turret = selfHandle.Get()) turret->SkillEnd();
    });
}

void WelderTurret::SkillEnd() {
    // The flight can complete on a turret that has been deactivated, which must neither unfold nor
    // start its routine.
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (engine::GameObject* packed = backPackVisual.Get()) packed->SetActive(false);
    if (engine::GameObject* unfolded = turretVisual.Get()) unfolded->SetActive(true);
    // SkillEnd is public and may be called again; without this stop two attack loops would run
    // side by side.
    StopRoutine(_attack);
    _deployed = true;
    _attack = StartRoutine(AttackRoutine());
}

engine::Routine WelderTurret::AttackRoutine() {
    float elapsed = 0.0f;
    while (true) {
        co_await engine::WaitForSeconds(attackCooldown);
        // The time is checked after the wait: with a duration of 5 and a cooldown of 1, scans run
        // at 1 to 5 s and the finish is raised at 6 s. The flag drops before the event, so
        // listeners already see the turret as not deployed.
        if (elapsed >= _turretDuration) {
            _deployed = false;
            AttackFinish();
            co_return;
        }
        elapsed += attackCooldown;
        ++_scans;
        engine::Transform* head = turretHead.Get();
        engine::Vector3 from = head != nullptr ? head->Position() : GetTransform().Position();
        int count = SkillAreaHits::Overlap(from, attackRadius, damageLayers, _hitObjects.data(), HitSlots);
        engine::Collider* target = FindClosestTarget(_hitObjects.data(), count);
        if (target == nullptr) continue;
        engine::Vector3 aim = target->GetTransform().Position();
        // Aiming at the head's own height keeps the turn level, so the head does not pitch towards
        // low or tall targets.
        aim.y = from.y;
        // With no head there is nothing to turn, so the shot leaves at once along the turret's own
        // facing.
        if (head == nullptr) {
            Shoot();
            continue;
        }
        _turn.Kill();
        engine::Handle<WelderTurret> selfHandle(this);
        // The turn takes half the cooldown, so with 1 s between scans the shot leaves 0.5 s after
        // its scan and well before the next one replaces the tween.
        _turn = engine::Tweens::LookAt(*head, aim, attackCooldown * 0.5f).OnComplete([selfHandle] {
            if (WelderTurret* turret = selfHandle.Get()) turret->Shoot();
        });
    }
}

engine::Collider* WelderTurret::FindClosestTarget(engine::Collider* const* colliders, int count) const {
    const engine::Transform* head = turretHead.Get();
    const engine::Vector3 from = head != nullptr ? head->Position() : GetTransform().Position();
    engine::Collider* best = nullptr;
    float bestDistance = 0.0f;
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = colliders[i];
        if (collider == nullptr) continue;
        engine::Vector3 p = collider->GetTransform().Position();
        // Height is left out: a target 3 m ahead and 4 m up counts as 3 m away, not 5.
        float d = std::hypot(p.x - from.x, p.z - from.z);
        if (best == nullptr || d < bestDistance) {
            best = collider;
            bestDistance = d;
        }
    }
    return best;
}

void WelderTurret::Shoot() {
    if (!_deployed) return;
    ProjectileManager* manager = ProjectileManager::Instance();
    engine::Transform* muzzle = projectileSpawnPoint.Get();
    engine::Transform* head = turretHead.Get();
    if (manager == nullptr) return;
    engine::Vector3 at = muzzle != nullptr ? muzzle->Position() : GetTransform().Position() + engine::Vector3::Up();
    engine::Quaternion facing = head != nullptr ? head->Rotation() : GetTransform().Rotation();
    Projectile* shot = manager->Spawn(projectileType, at, facing);
    // A failed spawn returns before the counter, so ShotsFired counts only projectiles that were
    // really launched.
    if (shot == nullptr) return;
    shot->Shoot(ProjectileData(_damage, _projectileSpeed, attackRadius, damageLayers, damageLayers, &GetGameObject()));
    ++_shots;
}
