/*
 * Steps the registered particle systems and sums their live particles. Systems join and leave
 * through Register and Unregister; Update copies that list into handles, simulates each active
 * system, and only then carries out the stop actions of those that ended. The two passes keep
 * deactivation, destruction and callbacks out of the stepping loop.
 */
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleDispatch.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleSimulation& ParticleSimulation::Get() { return Runtime::Current().GetSystem<ParticleSimulation>(); }

void ParticleSimulation::Register(ParticleSystem& system) {
    // Registering twice has no effect, so a system is not stepped twice in one update.
    if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) _systems.push_back(&system);
}

void ParticleSimulation::Unregister(ParticleSystem& system) { std::erase(_systems, &system); }

void ParticleSimulation::Update() {
    // Handles: a stop action may destroy or deactivate objects, and systems may join while stepping.
    std::vector<Handle<ParticleSystem>> step(_systems.begin(), _systems.end());
    std::vector<Handle<ParticleSystem>> stopped;
    _live = 0;
    for (auto& h : step) {
        ParticleSystem* ps = h.Get();
        if (ps == nullptr || !ps->IsActiveAndEnabled()) continue;
        float dt = ps->Main().useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        ps->Simulate(dt);
        _live += ps->ParticleCount();
        // TakeStopped clears the flag as it reads it, so one stop leads to one action.
        if (ps->TakeStopped()) stopped.push_back(h);
    }
    for (auto& h : stopped) {
        ParticleSystem* ps = h.Get();
        // An earlier stop action in this pass may have destroyed this system.
        if (ps == nullptr) continue;
        GameObject& go = ps->GetGameObject();
        switch (ps->Main().stopAction) {
        case ParticleStopAction::None: break;
        case ParticleStopAction::Disable: go.SetActive(false); break;
        case ParticleStopAction::Destroy: GameObject::Destroy(&go); break;
        case ParticleStopAction::Callback: ParticleDispatch::Stopped(go); break;
        }
    }
}

} // namespace engine
