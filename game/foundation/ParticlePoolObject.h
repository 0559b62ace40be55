#pragma once
// One pooled particle effect. It plays from its own settings when handed out and goes back to the pool of
// its type by itself once the effect has stopped (the particle system's stop notification).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/PoolObject.h"
#include "foundation/ParticleType.h"

namespace engine {
class ParticleSystem;
}
namespace Zubaris::Utilities {
class FollowTarget;
}

class ParticlePoolObject : public engine::Component, public PoolObject {
public:
    /// The pool the effect returns to; must be the type of the pool that built it (checked at load).
    ParticleType particleType = ParticleType::None;
    /// Optional: lets the effect ride on a moving object. Forgets its target when the effect is released.
    engine::Handle<Zubaris::Utilities::FollowTarget> followTarget;

    engine::ParticleSystem* Particle() const { return _particle.Get(); }

    /// Stops the effect, clears its particles, gives it a new length of `duration` seconds and plays it again.
    /// The restart does not count as a stop, so the effect stays out of the pool meanwhile.
    void SetDuration(float duration);
    /// Rides on `target` at `offset` until released (no follow component: stays where it is).
    void Follow(engine::Transform& target, engine::Vector3 offset);

    void OnPoolSpawn() override;
    void OnPoolRelease() override;

protected:
    void OnCreate() override;
    void OnParticleSystemStopped() override;

private:
    engine::Handle<engine::ParticleSystem> _particle;
};
