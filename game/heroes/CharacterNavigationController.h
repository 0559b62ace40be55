#pragma once
// Drives a hero's navigation agent: sends it to points (warping it, with a teleport effect, where the agent
// cannot go), turns the hero toward the target it fights and feeds the animator the smoothed speed.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "heroes/CharacterInteractable.h"

namespace engine {
class NavMeshAgent;
}
class Character;
class CharacterAnimatorController;
class CharacterInteractable;

class CharacterNavigationController : public engine::Component {
public:
    /// A turn toward the look-at target gains this much of its way per second (about 0.11 s for a turn).
    static constexpr float TurnRate = 9.0f;

    /// [Units: m] how far from an unreachable target a mesh point is looked for to warp the hero to.
    static constexpr float WarpSearchDistance = 10.0f;

    /// [Units: m/s] the party's base speed; the agent walks at this times the lag multiplier.
    float baseSpeed = 3.5f;

    void Initialize();
    engine::NavMeshAgent* Agent() const { return _navMeshAgent.Get(); }
    CharacterAnimatorController* CharacterAnimator() const { return _characterAnimator.Get(); }
    CharacterInteractable* LookAtTarget() const { return _lookAtTarget.Get(); }
    float CurrentSpeed() const { return _currentSpeed; }
    bool DoesUpdate() const { return _doUpdate; }

    /// Drops the look-at target, then SetDestination.
    void SetTargetPosition(engine::Vector3 point);
    /// Nothing for a dead hero. A point the agent does not accept warps the hero, with a teleport effect, to the
    /// nearest mesh point within WarpSearchDistance; with none the hero stays (logged once until the next
    /// success). A hero whose agent is off is moved to the point as it is.
    void SetDestination(engine::Vector3 point);
    /// Drops the look-at target and warps the agent (a hero whose agent is off moves as it is).
    void Warp(engine::Vector3 point);
    /// A target one of the hero's weapons can hit becomes the look-at target; otherwise the hero walks to the
    /// target's interaction point.
    void SetInteractableTarget(CharacterInteractable* target);
    void SetLookAtTarget(CharacterInteractable* target);
    void RemoveLookAtTarget() { _lookAtTarget.Reset(); }
    /// Agent speed = baseSpeed x multiplier.
    void UpdateSpeed(float multiplier);
    void SetStoppingDistance(float distance);
    /// Switches the agent on or off (skills).
    void ToggleNavMesh(bool flag);
    /// While false the agent leaves the hero's rotation alone and this controller does not steer (skills
    /// move or turn the hero themselves then).
    void DoUpdate(bool flag);

protected:
    void Update() override;

private:
    void Face(engine::Vector3 targetPosition);
    std::optional<engine::Vector3> NearestMeshPoint(engine::Vector3 point) const;

    engine::Handle<Character> _character;
    engine::Handle<engine::NavMeshAgent> _navMeshAgent;
    engine::Handle<CharacterAnimatorController> _characterAnimator;
    engine::Handle<CharacterInteractable> _lookAtTarget;
    float _currentSpeed = 0.0f;
    float _rotateT = 0.0f;
    engine::Quaternion _startRotation = engine::Quaternion::Identity();
    engine::Vector3 _facing;
    bool _doUpdate = true;
    bool _reportedUnreachable = false;
};
