/*
 * Connects one agent to the navigation system. Enabling registers it and disabling drops the link;
 * in between, destination, warp, path reset and radius calls are passed on to the system. The
 * state getters read a crowd state held in the agent, or a default one while no system is set. The
 * other tuning setters clean their input and store it, so they work at any time.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorText.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {
namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// The finite test comes first because std::max(NaN, 0) would return NaN; NaN, infinity and -2 all
// give 0.
float NonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

} // namespace

void NavMeshAgent::OnEnable() {
    _system = &Runtime::Current().GetSystem<NavigationSystem>();
    _system->RegisterAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (_system != nullptr) _system->UnregisterAgent(*this);
    _system = nullptr;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (_system == nullptr || !Finite(target)) return false;
    return _system->AgentSetDestination(*this, target);
}

Vector3 NavMeshAgent::Destination() const { return _hasDestination ? _destination : GetTransform().Position(); }

bool NavMeshAgent::Warp(Vector3 position) {
    if (!Finite(position)) {
        Log::Warning("NavMeshAgent '" + Name() + "': Warp refused a point that is not finite");
        return false;
    }
    // Starts as the requested point, so without a system the transform still moves there, though
    // the call returns false.
    Vector3 placedAt = position;
    bool placed = _system != nullptr && _system->AgentWarp(*this, position, placedAt);
    if (!placed)
        Log::Warning("NavMeshAgent '" + Name() + "': Warp to " + VectorText(position) +
                     " found no navigation mesh there; the agent is off the mesh");
    Transform& t = GetTransform();
    t.SetPosition(placedAt);
    // Must follow SetPosition, so that the change count and position it records already include
    // this move.
    NoteTransformSeen();
    return placed;
}

void NavMeshAgent::NoteTransformSeen() {
    const Transform& t = GetTransform();
    _seenChange = t.ChangeCount();
    _seenPosition = t.Position();
}

void NavMeshAgent::ResetPath() {
    if (_system != nullptr) _system->AgentResetPath(*this);
    // Cleared even without a system; Destination() then falls back to the agent's own position.
    _hasDestination = false;
}

const NavMeshAgent::CrowdState& NavMeshAgent::State() const {
    // Static, so a reference to it stays valid after the call; agents without a system share it.
    static const CrowdState away;
    if (_system == nullptr) return away;
#ifndef NDEBUG
    _system->CheckAgentState(*this);
#endif
    return _state;
}

bool NavMeshAgent::HasPath() const { return State().hasPath; }
bool NavMeshAgent::PathPending() const { return State().pending; }
NavMeshPathStatus NavMeshAgent::PathStatus() const { return State().status; }
bool NavMeshAgent::IsOnNavMesh() const { return State().onMesh; }

float NavMeshAgent::RemainingDistance() const {
    if (_system == nullptr || !_hasDestination) return 0.0f;
    // A destination without a path is infinitely far, so a check against the stopping distance
    // cannot mistake it for arrival.
    if (!State().hasPath) return Mathf::Infinity;
    return _system->AgentRemainingDistance(*this);
}

Vector3 NavMeshAgent::Velocity() const { return State().velocity; }

void NavMeshAgent::SetSpeed(float speed) { _speed = NonNegative(speed); }
void NavMeshAgent::SetAcceleration(float acceleration) { _acceleration = NonNegative(acceleration); }
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) { _angularSpeed = NonNegative(degreesPerSecond); }
void NavMeshAgent::SetStoppingDistance(float distance) { _stoppingDistance = NonNegative(distance); }
void NavMeshAgent::SetStopped(bool stopped) { _isStopped = stopped; }
void NavMeshAgent::SetHeight(float height) { _height = std::max(NonNegative(height), 0.01f); }

void NavMeshAgent::SetRadius(float radius) {
    _radius = std::max(NonNegative(radius), 0.01f);
    // Runs after the store, so the system can read the new radius from the agent.
    if (_system != nullptr) _system->AgentRadiusChanged(*this);
}

} // namespace engine
