#pragma once
// The following particles of a healing field or a gas cloud: a pool of particle effects (one per child of the
// prop's particle parent) and the follows handed out in a tick. A tick notes the targets followed now, hands a
// free particle to each newly found collider, and takes the particle back from every target no longer found.
#include <vector>

#include "combat/skills/props/ParticleFollow.h"

namespace engine {
class Collider;
}

class ParticleFollowers {
public:
    /// Collects the particle effect of each child of `parent` into the pool, switched off.
    void Collect(engine::Transform* parent);
    /// One tick's colliders: found ones keep or get a particle (while the pool lasts); `restart` plays a newly
    /// taken particle from its start. Targets not among them lose their particle.
    void Tick(engine::Collider* const* colliders, int count, bool restart);
    /// Each follow's particle at its target + up x `height`; a target gone (destroyed or inactive) loses it.
    void Place(float height);
    /// Every particle back in the pool, switched off.
    void ReleaseAll();

    int FollowCount() const { return static_cast<int>(_follows.size()); }
    int FreeCount() const { return static_cast<int>(_pool.size()); }
    const std::vector<ParticleFollow>& Follows() const { return _follows; }

private:
    void Release(ParticleFollow& follow);

    std::vector<engine::Handle<engine::ParticleSystem>> _pool;
    std::vector<ParticleFollow> _follows;
};
