/*
 * Flies a bomb to a point, then runs a gas cloud there that damages on an interval. Fire resets
 * whatever is still running and starts the flight tween, whose completion starts CloudRoutine. The
 * routine drives Tick for damage and for handing out particles, while FixedUpdate moves those
 * particles along with their targets in between. The state decides whether particles are placed,
 * and EndCloud or OnDisable returns it to idle.
 */
#include "combat/skills/props/ToxicGasCloud.h"

#include "combat/skills/props/SkillAreaHits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "foundation/IDamagable.h"
#include "heroes/Character.h"

void ToxicGasCloud::OnCreate() {
    if (engine::GameObject* bomb = bulletVisual.Get()) bomb->SetActive(false);
    if (engine::GameObject* cloud = poisonVisual.Get()) cloud->SetActive(false);
    // Fire scales from this stored base, so repeated shots do not compound: 2.5 m with a
    // damageArea of 2 gives 5 m every time.
    _startRadius = radius;
    _followers.Collect(particleEffectsParent.Get());
}

void ToxicGasCloud::OnDisable() {
    StopRoutine(_cloud);
    _flight.Kill();
    _followers.ReleaseAll();
    _state = State::Idle;
}

void ToxicGasCloud::Fire(engine::Vector3 target, engine::Transform* spawnTransform, float damage, float damageArea) {
    // One bomb, one cloud: a cloud still ticking ends before the next bomb flies.
    StopRoutine(_cloud);
    _flight.Kill();
    _followers.ReleaseAll();
    _damage = damage;
    radius = _startRadius * damageArea;
    engine::Transform& self = GetTransform();
    self.SetLocalScale(engine::Vector3::One() * damageArea);
    // Detached with its world pose kept, so the bomb and its cloud no longer move with whatever
    // carried them.
    self.SetParent(nullptr, true);
    self.SetPositionAndRotation(spawnTransform != nullptr ? spawnTransform->Position() : self.Position(),
                                engine::Quaternion::Identity());
    if (engine::GameObject* cloud = poisonVisual.Get()) cloud->SetActive(false);
    if (engine::GameObject* bomb = bulletVisual.Get()) bomb->SetActive(true);
    _state = State::Throwing;
    engine::Handle<ToxicGasCloud> selfHandle(this);
    // Speed-based, so FlightSpeed is a rate and not a time: a target 30 m away is reached after 2
    // s. The callback goes through a handle because the prop may be destroyed or deactivated in
    // flight, and then no cloud may start.
    _flight = engine::Tweens::Move(self, target, FlightSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).OnComplete([selfHandle] {
        ToxicGasCloud* gas = selfHandle.Get();
        if (gas == nullptr || !gas->GetGameObject().ActiveInHierarchy()) return;
        gas->_cloud = gas->StartRoutine(gas->CloudRoutine());
    });
}

engine::Routine ToxicGasCloud::CloudRoutine() {
    _state = State::Cracked;
    if (engine::GameObject* bomb = bulletVisual.Get()) bomb->SetActive(false);
    if (engine::GameObject* cloud = poisonVisual.Get()) {
        cloud->GetTransform().SetRotation(engine::Quaternion::Identity());
        cloud->SetActive(true);
    }
    float elapsed = 0.0f;
    while (true) {
        co_await engine::WaitForSeconds(damageInterval);
        // Checked after the wait and before the tick. With a duration of 4 and an interval of 1,
        // damage falls at 1, 2, 3 and 4 s, and the cloud closes at 5 s.
        if (elapsed >= duration) {
            EndCloud();
            co_return;
        }
        elapsed += damageInterval;
        Tick();
    }
}

void ToxicGasCloud::Tick() {
    // Counts ticks that hit nobody as well, and runs on across shots because Fire does not reset
    // it.
    ++_ticks;
    const int count = SkillAreaHits::Overlap(GetTransform().Position(), radius, damageLayers, _hitObjects.data(), HitSlots);
    if (count == 0) return;  // the followers stay as they are
    Character* owner = character.Get();
    // The owner can be gone while its cloud still ticks; the damage then carries no inflictor.
    engine::GameObject* inflictor = owner != nullptr ? &owner->GetGameObject() : nullptr;
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _hitObjects[static_cast<size_t>(i)];
        if (auto* health = collider->GetComponent<IDamagable>())
            health->ReceiveDamage(_damage, inflictor, GetTransform().Forward(), collider->GetTransform().Position());
    }
    _followers.Tick(_hitObjects.data(), count, true);
}

void ToxicGasCloud::FixedUpdate() {
    if (_state == State::Cracked) _followers.Place(particleOffSetY);
}

void ToxicGasCloud::EndCloud() {
    _state = State::Idle;
    _followers.ReleaseAll();
    if (engine::GameObject* cloud = poisonVisual.Get()) cloud->SetActive(false);
}
