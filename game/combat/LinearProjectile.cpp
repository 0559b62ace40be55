/*
 * Moves a shot forward each physics step and turns what it overlaps into damage or healing.
 * FixedUpdate goes by the state: in Shot it advances, may tilt and stick, then HitTest looks for
 * colliders and hands the impact to OnCollided; in Stuck it waits and then sinks. Hit stops both
 * branches. The object is pooled, so OnEnable and OnPoolRelease reset the fields of one flight,
 * and the sinking tween checks the flight id before it releases anything.
 */
#include "combat/LinearProjectile.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "foundation/Damageable.h"

void LinearProjectile::OnEnable() {
    // The same condition under which OnCollided hides the model: without an impact effect it was
    // not hidden there and needs no showing.
    if (impactParticle.Get() != nullptr)
        if (engine::GameObject* model = visual.Get()) model->SetActive(true);
    _damagedColliders.clear();
    _timeStuck = 0.0f;
    _sinking = false;
}

void LinearProjectile::OnPoolRelease() {
    Projectile::OnPoolRelease();
    _travelledDistance = 0.0f;
}

void LinearProjectile::SetProjectileTarget(engine::Vector3 targetPos) {
    engine::Transform& transform = GetTransform();
    engine::Vector3 direction = targetPos - transform.Position();
    if (direction.SqrMagnitude() < 1e-10f) return;
    transform.LookAt(targetPos);
    engine::Vector3 euler = transform.EulerAngles();
    // Straight shots fly level: only the heading is kept.
    if (euler.x != 0.0f || euler.z != 0.0f) transform.SetEulerAngles({0.0f, euler.y, 0.0f});
}

void LinearProjectile::FixedUpdate() {
    const float step = engine::Time::DeltaTime();
    engine::Transform& transform = GetTransform();
    if (state == State::Shot) {
        const float distance = projectileData.speed * step;
        transform.SetPosition(transform.Position() + transform.Forward() * distance);
        if (doFall) {
            engine::Vector3 euler = transform.EulerAngles();
            // The pitch grows by 30 degrees per second, 0.6 degrees in a 0.02 s step, and the next
            // step's move follows the new forward.
            transform.SetEulerAngles({euler.x + 30.0f * step, euler.y, euler.z});
            if (doStickInGround && transform.Position().y < 0.2f) state = State::Stuck;
        }
        _travelledDistance += distance;
        bool impact = HitTest();
        // Sticking or a hit may have changed the state above; releasing here as well would take
        // away a stuck shot or end one flight twice.
        if (!impact && state == State::Shot && _travelledDistance >= projectileData.travelDistance) {
            state = State::Hit;
            ReleaseSelf();
        }
    } else if (state == State::Stuck) {
        _timeStuck += step;
        if (_timeStuck > 3.0f && !_sinking) {
            // The state stays Stuck while the tween runs, so this flag keeps later steps from
            // starting another. With the 2 s move, the release comes about 5 s after sticking.
            _sinking = true;
            engine::Handle<LinearProjectile> self(this);
            std::uint32_t flight = FlightId();
            engine::Tweens::MoveY(transform, -2.0f, 2.0f).SetRelative().OnComplete([self, flight] {
                LinearProjectile* projectile = self.Get();
                if (projectile == nullptr || projectile->FlightId() != flight) return;
                projectile->state = State::Hit;
                projectile->ReleaseSelf();
            });
        }
    }
}

bool LinearProjectile::AlreadyDamaged(const engine::Collider& collider) const {
    for (const auto& handle : _damagedColliders)
        if (handle.Get() == &collider) return true;
    return false;
}

bool LinearProjectile::HitTest() {
    const engine::Vector3 position = GetTransform().Position();
    int count = engine::Physics::OverlapSphereNonAlloc(position, collideRadius, _hitBuffer.data(), HitBufferSize,
                                                       projectileData.collideLayerMask);
    if (count <= 0) return false;
    const engine::Vector3 forward = GetTransform().Forward();
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _hitBuffer[static_cast<size_t>(i)];
        if (collider == nullptr) continue;
        if (isPierceWeapon) {
            // A piercing shot can overlap one collider for several steps; remembering it until the
            // next OnEnable makes it count once per flight.
            if (AlreadyDamaged(*collider)) continue;
            _damagedColliders.emplace_back(collider);
        }
        if (isHealer) {
            if (auto* health = collider->GetComponent<Damageable>()) health->Heal(projectileData.damage, false, false);
        } else if (engine::LayerMask::Contains(projectileData.damageLayerMask, collider->GetGameObject().Layer())) {
            if (DealDamage(*collider, forward)) OnHitEnemy(collider);
        }
        // The hit may have ended this flight (a pool cleared from a death handler): stop touching it then.
        if (state != State::Shot && state != State::Stuck) return true;
    }
    OnCollided();
    return true;
}

void LinearProjectile::OnCollided() {
    if (engine::ParticleSystem* effect = impactParticle.Get()) {
        effect->Play();
        if (isPierceWeapon) return;
        if (engine::GameObject* model = visual.Get()) model->SetActive(false);
        // Hit halts movement and hit tests at once, while the object itself lives on until the
        // effect has played.
        state = State::Hit;
        ScheduleRelease(effect->Duration());
        return;
    }
    if (isPierceWeapon) return;
    state = State::Hit;
    ReleaseSelf();
}
