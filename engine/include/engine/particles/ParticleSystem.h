#pragma once
// A particle effect simulated on the CPU (in the particle system's Update) and drawn as camera-facing
// billboards by the ParticleSystemRenderer it adds to its object. The simulation needs no renderer:
// headless runs keep exactly the same particles and timing.
//
// Play-on-awake starts a system at its first simulation step after it is enabled, so builders can
// set it up (duration included) right after adding it.
//
// Life of a system: Play starts it (after its start delay); a looping one emits until stopped; a
// non-looping one emits for `duration` seconds. Stop ends the emission (and with
// StopEmittingAndClear removes the particles). Once stopped with no particle left, the stop action
// runs (Callback: OnParticleSystemStopped on the components of the same object). That check runs in
// the simulation step, so a system stopped and played again before it (a duration change: Stop,
// Clear, SetDuration, Play) never reports a stop.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/particles/ParticleModules.h"

namespace engine {

class ParticleSystemRenderer;

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    ParticleMainModule& Main() { return _main; }
    const ParticleMainModule& Main() const { return _main; }
    ParticleEmissionModule& Emission() { return _emission; }
    const ParticleEmissionModule& Emission() const { return _emission; }
    ParticleShapeModule& Shape() { return _shape; }
    const ParticleShapeModule& Shape() const { return _shape; }
    ParticleColorOverLifetimeModule& ColorOverLifetime() { return _colorOverLifetime; }
    ParticleSizeOverLifetimeModule& SizeOverLifetime() { return _sizeOverLifetime; }
    ParticleExternalForcesModule& ExternalForces() { return _externalForces; }

    /// Length of one emission cycle.
    float Duration() const { return _duration; }
    /// Only while stopped (not playing, no particle alive): otherwise refused with a log line and
    /// false. Values are clamped to 0.05 s or more.
    bool SetDuration(float seconds);

    /// Starts or resumes (with the child systems, active ones only).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    /// Removes every particle (the system keeps playing if it was).
    void Clear(bool withChildren = true);
    /// Emits particles now, as the shape and start values say.
    void Emit(int count);

    /// Played and not yet fully stopped: emitting, or stopped with particles still alive.
    bool IsPlaying() const { return _state == State::Playing || _state == State::Stopping; }
    bool IsEmitting() const { return _state == State::Playing; }
    bool IsStopped() const { return _state == State::Stopped; }
    bool IsPaused() const { return _state == State::Paused; }
    /// Playing, or any particle alive (in this system or, with children, below it).
    bool IsAlive(bool withChildren = true) const;

    /// Seconds into the current cycle.
    float Time() const { return _time; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    /// Particles' world bounds after the last step (size included).
    const Bounds& ParticleWorldBounds() const { return _worldBounds; }

    /// Seed of the system's own random numbers (effects never touch the game's shared generator).
    void SetRandomSeed(uint64_t seed) { _rng = seed != 0 ? seed : 0x9E3779B97F4A7C15ull; }

    ParticleSystemRenderer* GetRenderer() const;

    // Driven by the particle simulation system.
    void Simulate(float deltaTime);
    /// True once after the system went from alive to stopped (the simulation then runs the stop action).
    bool TakeStopped();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Stopping, Paused };
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn fn);
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void EmitOne();
    void RunBursts(float from, float to);
    float Random01();
    float Pick(const ParticleRange& range);
    void UpdateBounds();

    ParticleMainModule _main;
    ParticleEmissionModule _emission;
    ParticleShapeModule _shape;
    ParticleColorOverLifetimeModule _colorOverLifetime;
    ParticleSizeOverLifetimeModule _sizeOverLifetime;
    ParticleExternalForcesModule _externalForces;
    float _duration = 5.0f;

    State _state = State::Stopped;
    State _pausedFrom = State::Stopped;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    float _emitCarry = 0.0f;
    std::vector<int> _burstFired;
    Vector3 _lastPosition;
    bool _hasLastPosition = false;
    bool _wasAlive = false;
    bool _stoppedFlag = false;
    bool _playPending = false;
    std::vector<Particle> _particles;
    Bounds _worldBounds;
    uint64_t _rng;
};

} // namespace engine
