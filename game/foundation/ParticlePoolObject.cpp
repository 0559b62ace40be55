#include "foundation/ParticlePoolObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/utilities/FollowTarget.h"
#include "foundation/utilities/ParticleManager.h"

void ParticlePoolObject::OnCreate() { _particle.Reset(GetComponent<engine::ParticleSystem>()); }

void ParticlePoolObject::OnPoolSpawn() {
    if (engine::ParticleSystem* particle = _particle.Get())
        particle->Main().stopAction = engine::ParticleStopAction::Callback;
}

void ParticlePoolObject::OnPoolRelease() {
    if (auto* follow = followTarget.Get()) follow->StopFollow();
}

void ParticlePoolObject::SetDuration(float duration) {
    engine::ParticleSystem* particle = _particle.Get();
    if (particle == nullptr) return;
    // Stop and clear end the effect at once; the stop notification only comes from a simulation step, and
    // the effect plays again before the next one.
    particle->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    particle->SetDuration(duration);
    particle->Play();
}

void ParticlePoolObject::Follow(engine::Transform& target, engine::Vector3 offset) {
    auto* follow = followTarget.Get();
    if (follow == nullptr) return;
    follow->offset = offset;
    follow->StartFollow(target);
    GetTransform().SetPosition(target.Position() + offset);
}

void ParticlePoolObject::OnParticleSystemStopped() {
    // An effect already back in its pool is never released again: a second release would let the pool hand
    // it out twice.
    if (IsAvailableInPool()) return;
    auto* manager = Zubaris::Utilities::ParticleManager::Instance();
    if (manager == nullptr) {
        // The manager is gone (the scene is closing): the effect just stops showing.
        GetGameObject().SetActive(false);
        return;
    }
    if (auto* pool = manager->GetPoolByType(particleType)) pool->ReleaseItem(this);
    else GetGameObject().SetActive(false);
}
