#include "combat/skills/props/ParticleFollowers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"

void ParticleFollowers::Collect(engine::Transform* parent) {
    if (parent == nullptr) return;
    for (engine::Transform* child : parent->Children()) {
        auto* particle = child->GetGameObject().GetComponent<engine::ParticleSystem>();
        if (particle == nullptr) continue;
        child->GetGameObject().SetActive(false);
        _pool.emplace_back(particle);
    }
}

void ParticleFollowers::Tick(engine::Collider* const* colliders, int count, bool restart) {
    std::vector<bool> found(_follows.size(), false);
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = colliders[i];
        if (collider == nullptr) continue;
        engine::Transform* target = &collider->GetTransform();
        auto it = std::find_if(_follows.begin(), _follows.end(),
                               [target](const ParticleFollow& f) { return f.target.Get() == target; });
        if (it != _follows.end()) {
            found[static_cast<size_t>(it - _follows.begin())] = true;
            continue;
        }
        engine::ParticleSystem* particle = nullptr;
        while (particle == nullptr && !_pool.empty()) {
            particle = _pool.back().Get();
            _pool.pop_back();
        }
        if (particle == nullptr) continue;  // more targets than particles: healed or hit all the same
        particle->GetGameObject().SetActive(true);
        if (restart) {
            particle->Stop(true);
            particle->Clear(true);
        }
        particle->Play(true);
        _follows.push_back(ParticleFollow{engine::Handle<engine::Transform>(target), engine::Handle<engine::ParticleSystem>(particle)});
        found.push_back(true);
    }
    for (size_t i = _follows.size(); i-- > 0;) {
        if (found[i]) continue;
        Release(_follows[i]);
        _follows.erase(_follows.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ParticleFollowers::Place(float height) {
    for (size_t i = _follows.size(); i-- > 0;) {
        ParticleFollow& follow = _follows[i];
        engine::Transform* target = follow.target.Get();
        engine::ParticleSystem* particle = follow.particle.Get();
        if (target == nullptr || !target->GetGameObject().ActiveInHierarchy() || particle == nullptr) {
            Release(follow);
            _follows.erase(_follows.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        particle->GetTransform().SetPosition(target->Position() + engine::Vector3::Up() * height);
    }
}

void ParticleFollowers::ReleaseAll() {
    for (ParticleFollow& follow : _follows) Release(follow);
    _follows.clear();
}

void ParticleFollowers::Release(ParticleFollow& follow) {
    engine::ParticleSystem* particle = follow.particle.Get();
    if (particle == nullptr) return;
    particle->GetGameObject().SetActive(false);
    _pool.emplace_back(particle);
}
