#include "combat/skills/props/HoneyPot.h"

#include "combat/Enemy.h"
#include "combat/EnemyDebuffEffectsController.h"
#include "combat/EnemyVisualEffectsController.h"
#include "combat/skills/props/SkillAreaHits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "foundation/IDamagable.h"
#include "heroes/Character.h"

void HoneyPot::OnCreate() {
    if (engine::GameObject* pot = potVisual.Get()) pot->SetActive(false);
    if (engine::GameObject* pool = potCrackVisuals.Get()) pool->SetActive(false);
    _startPotRadius = potCrackEffectRadius;
}

void HoneyPot::OnDisable() {
    StopRoutine(_burst);
    _flight.Kill();
}

float HoneyPot::FlightTime(float distance) { return engine::Mathf::Clamp01(distance / 25.0f) + 0.2f; }

void HoneyPot::ShowPot(engine::Transform* spawnTransform, float damage) {
    // A pool still ticking from the last throw stops: one pot, one pool.
    StopRoutine(_burst);
    _flight.Kill();
    if (engine::GameObject* pool = potCrackVisuals.Get()) pool->SetActive(false);
    _state = State::Idle;
    _damage = damage;
    engine::Transform& self = GetTransform();
    self.SetParent(spawnTransform, false);
    self.SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
    if (engine::GameObject* pot = potVisual.Get()) pot->SetActive(true);
}

void HoneyPot::Launch(engine::Vector3 target, float distance) {
    _state = State::Throwing;
    engine::Transform& self = GetTransform();
    self.SetParent(nullptr, true);
    _flight.Kill();
    engine::Handle<HoneyPot> selfHandle(this);
    _flight = engine::Tweens::Jump(self, target, 2.0f, 1, FlightTime(distance)).SetEase(engine::Ease::Linear).OnComplete([selfHandle] {
        HoneyPot* pot = selfHandle.Get();
        if (pot == nullptr || !pot->GetGameObject().ActiveInHierarchy()) return;
        pot->StopRoutine(pot->_burst);
        pot->_burst = pot->StartRoutine(pot->BurstRoutine());
    });
}

engine::Routine HoneyPot::BurstRoutine() {
    _state = State::Cracked;
    if (engine::GameObject* pot = potVisual.Get()) pot->SetActive(false);
    engine::GameObject* pool = potCrackVisuals.Get();
    if (pool != nullptr) pool->GetTransform().SetRotation(engine::Quaternion::Identity());
    float elapsed = 0.0f;
    co_await engine::WaitForSeconds(damageInterval);
    if (engine::GameObject* shown = potCrackVisuals.Get()) shown->SetActive(true);
    while (true) {
        if (elapsed >= duration) {
            if (engine::GameObject* shown = potCrackVisuals.Get()) shown->SetActive(false);
            co_return;
        }
        elapsed += damageInterval;
        Tick(elapsed);
        co_await engine::WaitForSeconds(damageInterval);
    }
}

void HoneyPot::Tick(float elapsed) {
    ++_ticks;
    Character* owner = character.Get();
    engine::GameObject* inflictor = owner != nullptr ? &owner->GetGameObject() : nullptr;
    const int count = SkillAreaHits::Overlap(GetTransform().Position(), potCrackEffectRadius, damageLayers,
                                             _hitObjects.data(), HitSlots);
    const float hold = duration - elapsed;
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _hitObjects[static_cast<size_t>(i)];
        if (auto* health = collider->GetComponent<IDamagable>())
            health->ReceiveDamage(_damage, inflictor, GetTransform().Forward(), collider->GetTransform().Position());
        auto* enemy = collider->GetComponent<Enemy>();
        EnemyDebuffEffectsController* debuffs = enemy != nullptr ? enemy->EnemyDebuffEffectsController() : nullptr;
        if (debuffs != nullptr && debuffs->SetDebuff(this, DebuffEffect::Immobilization, hold))
            if (EnemyVisualEffectsController* looks = enemy->EnemyVisualEffectsController())
                looks->SetEffect(ParticleType::Honey, hold);
    }
}

void HoneyPot::SetUpgradeAreaIncrease(float ratio) {
    potCrackEffectRadius = _startPotRadius * ratio;
    GetTransform().SetLocalScale(engine::Vector3::One() * ratio);
}

void HoneyPot::ExitCombat() {
    if (_state != State::Idle) return;
    if (engine::GameObject* pot = potVisual.Get()) pot->SetActive(false);
}
