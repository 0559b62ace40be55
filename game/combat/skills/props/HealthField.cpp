#include "combat/skills/props/HealthField.h"

#include <algorithm>

#include "combat/skills/props/SkillAreaHits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "foundation/Damageable.h"

void HealthField::OnCreate() {
    // The look is the first particle effect below the field that is not a follower.
    std::vector<engine::ParticleSystem*> all = GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true);
    engine::Transform* followers = particleEffectsParent.Get();
    for (engine::ParticleSystem* particle : all) {
        if (followers != nullptr && particle->GetTransform().IsChildOf(*followers)) continue;
        _field.Reset(particle);
        particle->GetGameObject().SetActive(false);
        break;
    }
    _followers.Collect(followers);
}

void HealthField::SetHealthFieldActive(bool active, float value, float interval) {
    if (engine::ParticleSystem* look = _field.Get()) {
        look->GetGameObject().SetActive(active);
        if (active) look->Play(true);
    }
    _value = value;
    // A zero interval would heal on every physics step.
    _interval = interval > 0.0f ? interval : 1.0f;
}

bool HealthField::IsActive() const {
    const engine::ParticleSystem* look = _field.Get();
    return look != nullptr && look->GetGameObject().ActiveSelf();
}

void HealthField::FixedUpdate() {
    // The remainder carries over, so that the ticks keep to the interval rather than drifting a step each.
    _timePass += engine::Time::FixedDeltaTime();
    if (_timePass + 1e-4f < _interval) return;
    _timePass = std::max(0.0f, _timePass - _interval);
    Tick();
}

void HealthField::Tick() {
    ++_ticks;
    const int count = SkillAreaHits::Overlap(GetTransform().Position(), radius, effectLayers, _hitObjects.data(), HitSlots);
    for (int i = 0; i < count; ++i)
        if (auto* health = _hitObjects[static_cast<size_t>(i)]->GetComponent<Damageable>()) health->Heal(_value, false, true);
    _followers.Tick(_hitObjects.data(), count, false);
}

void HealthField::Update() { _followers.Place(particleOffSetY); }

void HealthField::OnDisable() {
    _followers.ReleaseAll();
    _timePass = 0.0f;
}
