#pragma once
// Moves an enemy unit on the navigation mesh: destinations, strolling around its spawner, pausing (a freeze)
// and the walk animation's speed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {
class NavMeshAgent;
}
class AnimatorEventTransmitter;
class Enemy;

class EnemyNavigationController : public engine::Component {
    // Read every frame: first, on the cache line after the component's own fields.
    engine::Handle<engine::NavMeshAgent> _agent;
    engine::Handle<Enemy> _enemy;
    float _currentSpeed = 0.0f;
    bool _hasDestination = false;
    bool _isPaused = false;
    bool _isStrolling = false;

public:
    /// Radius of a stroll around the spawner. [Units: m]
    static constexpr float StrollRadius = 10.0f;
    /// The destination is reached once the distance left along the path is below this. [Units: m]
    static constexpr float ArrivalDistance = 0.01f;
    /// Farther than this (in a straight line) from the end of a complete path the unit cannot have arrived.
    /// [Units: m]
    static constexpr float ArrivalCheckRange = 1.0f;

    float NavMeshSpeedMultiplier = 1.0f;
    /// Editor value: the model's float animation events set the speed multiplier.
    bool changeNavMeshSpeedFromAnimationEvents = false;

    engine::Event<> StrollEnded;
    engine::Event<> ReachedDestinationEvent;

    /// Speed and acceleration from the unit's MovementSpeed and Acceleration stats.
    void Init();
    /// Only while the agent is active: walks to the point.
    void SetDestination(engine::Vector3 pos);
    void StopMoving();
    /// Walks to a random point within StrollRadius of the spawner (of itself without one).
    void StrollAround();
    /// Pausing takes the agent off; un-pausing puts it back with no path.
    void TogglePause(bool flag);
    bool IsPaused() const { return _isPaused; }
    void ResetNavMesh();
    void Disable();
    void SetNavMeshSpeedMultiplier(float mult);
    /// The agent is enabled, active and stands on the mesh.
    bool IsActive() const;
    bool IsStrolling() const { return _isStrolling; }
    bool HasDestination() const { return _hasDestination; }
    engine::NavMeshAgent* Agent() const { return _agent.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    float MovementSpeedStat() const;
    bool MayHaveArrived(const engine::NavMeshAgent& agent) const;

    engine::Handle<AnimatorEventTransmitter> _transmitter;
};
