#pragma once
// Moves its object over the navigation mesh with the crowd of the NavigationSystem. While enabled
// (and its object active) the agent is in the crowd; disabling it takes it out and clears its path.
//
// Placement. Enabling, warping, a rebuild of the mesh and any move of the Transform by something
// else than the agent (a tween, a SetPosition) put the agent on the polygon nearest to where it is,
// searched within SnapHalfExtents. A move by something else is followed warp-like (the destination
// is kept) instead of being undone, and in that frame the agent leaves the Transform alone.
// Destinations off the mesh go to the nearest polygon within the same reach.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavigationSystem;
class Transform;

class NavMeshAgent : public Component {
public:
    /// How far from a point the nearest polygon is searched, on each side. [Units: m]
    static constexpr Vector3 SnapHalfExtents{5.0f, 10.0f, 5.0f};

    /// Asks for a path to the polygon point nearest the target. False when the agent is not on the
    /// mesh or no polygon is within reach of the target; the old destination is kept then.
    bool SetDestination(Vector3 target);
    /// The accepted destination (on the mesh), or the agent's position when it has none.
    Vector3 Destination() const;
    /// Moves the agent and its object to the nearest polygon point, clearing its path. With no
    /// polygon within reach (or no mesh at all) it returns false and logs a warning; the object is
    /// moved to `position` as asked, the agent stays off the mesh (IsOnNavMesh() false, no path)
    /// and joins it at the next rebuild or move that finds a polygon.
    bool Warp(Vector3 position);
    /// Forgets the destination; the agent slows to a stop.
    void ResetPath();

    /// A path to the destination is computed (complete or partial).
    bool HasPath() const;
    /// A destination was accepted and its path is still being searched.
    bool PathPending() const;
    NavMeshPathStatus PathStatus() const;
    bool IsOnNavMesh() const;
    /// Distance along the path to its end; 0 with no destination, infinity while pending. [Units: m]
    float RemainingDistance() const;
    /// [Units: m/s]
    Vector3 Velocity() const;

    /// Top speed. [Units: m/s] [Limit: >= 0]
    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    /// [Units: m/s^2] [Limit: >= 0]
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration);
    /// How fast the object turns towards its motion. [Units: degrees/s] [Limit: >= 0]
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    /// The agent brakes once the remaining distance is at most this. [Units: m] [Limit: >= 0]
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance);
    /// [Units: m] [Limit: > 0]
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    /// A stopped agent keeps its path but brakes to a standstill.
    bool IsStopped() const { return _isStopped; }
    void SetStopped(bool stopped);
    /// Whether the agent turns its object (about the up axis) towards its motion.
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }
    /// While on its way, an agent that pushes through keeps heading along its path instead of sampling a
    /// way round the others (no avoidance sampling; it still keeps its distance from them): only the
    /// collisions slow it, and the others still steer round it, so a crowd cannot hold it in place.
    /// Standing still, it behaves as any agent.
    bool PushesThroughCrowd() const { return _pushesThroughCrowd; }
    void SetPushesThroughCrowd(bool pushes) { _pushesThroughCrowd = pushes; }

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class NavigationSystem;

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    bool _isStopped = false;
    bool _updateRotation = true;
    bool _pushesThroughCrowd = false;

    // What the crowd says of the agent, kept here by the navigation system each time it may change (after
    // each crowd step, on new orders, placing and leaving): the getters read it beside the agent's own
    // fields instead of the crowd's far bigger record of the agent.
    struct CrowdState {
        bool onMesh = false;
        bool hasPath = false;
        bool pending = false;
        NavMeshPathStatus status = NavMeshPathStatus::Invalid;
        Vector3 velocity;
    };
    // The state as the getters see it (the system's checked against the crowd in debug builds).
    const CrowdState& State() const;

    // Kept by the navigation system.
    CrowdState _state;
    bool _hasDestination = false;
    bool _retargetQueued = false;  // back on a new mesh, its path to be asked for again
    Vector3 _destination;
    int _crowdIndex = -1;
    uint32_t _seenChange = 0;
    Vector3 _seenPosition;  // where the agent last knew its transform: turning alone is not a move
    // The last remaining distance worked out, and what it was worked out from (see the system).
    mutable float _distance = 0.0f;
    mutable uint64_t _distanceKey = 0;
    void NoteTransformSeen();
    NavigationSystem* _system = nullptr;
    Transform* _transform = nullptr;  // its object's, kept while it is in the crowd
    bool _wallsUnderFoot = false;      // the crowd knows only the walls under its feet (it does not avoid)
    float _restedTime = 0.0f;          // far out, the time the crowd left it resting, to make up at its next step
    bool _still = false;  // its last step left it where it stood, at a standstill with nowhere to go
};

} // namespace engine
