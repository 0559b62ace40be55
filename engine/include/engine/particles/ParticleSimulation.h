#pragma once
// Steps every active particle system once per frame (after the components' Update) and then runs the
// stop actions of the systems that stopped in that step.
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation : public EngineSystem {
public:
    static ParticleSimulation& Get();
    int Order() const override { return 50; }
    void Update() override;

    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);
    const std::vector<ParticleSystem*>& Systems() const { return _systems; }
    /// Live particles over all systems after the last step.
    int LiveParticles() const { return _live; }
    /// Seeds handed to new systems, in creation order (deterministic runs).
    uint64_t NextSeed() { return 0x9E3779B97F4A7C15ull * ++_seedCounter; }

private:
    std::vector<ParticleSystem*> _systems;
    int _live = 0;
    uint64_t _seedCounter = 0;
};

} // namespace engine
