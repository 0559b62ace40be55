/*
 * Moves and turns a hero through its navigation agent. SetInteractableTarget either stores a
 * look-at target, which Update then chases and faces every frame, or sends the hero straight to
 * the interaction point. Movement goes through SetDestination, which falls back to a teleport when
 * the agent refuses the point. Rotation has one owner at a time: the agent while walking, this
 * controller while standing and facing. Initialize has to run first, since Update does nothing
 * without the character it looks up.
 */
#include "heroes/CharacterNavigationController.h"

#include <algorithm>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/VectorText.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavigationSystem.h"
#include "foundation/ParticleType.h"
#include "heroes/Character.h"
#include "heroes/CharacterAnimatorController.h"
#include "heroes/CharacterInteractable.h"
#include "heroes/CharactersManager.h"
#include "heroes/ICharacterWeapons.h"

void CharacterNavigationController::Initialize() {
    _character = GetComponent<Character>();
    _navMeshAgent = GetComponent<engine::NavMeshAgent>();
    _characterAnimator = GetComponentInChildren<CharacterAnimatorController>(true);
}

void CharacterNavigationController::SetTargetPosition(engine::Vector3 point) {
    RemoveLookAtTarget();
    SetDestination(point);
}

void CharacterNavigationController::SetDestination(engine::Vector3 point) {
    Character* character = _character.Get();
    if (character != nullptr && character->State() == CharacterState::Dead) return;
    engine::NavMeshAgent* agent = _navMeshAgent.Get();
    // The checks run from left to right, so the agent is asked for a path only when it is enabled
    // and on the mesh. A refusal falls through to the teleport below.
    if (agent != nullptr && agent->IsActiveAndEnabled() && agent->IsOnNavMesh() && agent->SetDestination(point)) {
        _reportedUnreachable = false;
        return;
    }
    // Used unchanged when there is no active agent, as such a hero need not stand on the mesh.
    engine::Vector3 to = point;
    if (agent != nullptr && agent->IsActiveAndEnabled()) {
        // A target off the mesh (beside it, or in an area whose mesh is not live) would leave the hero off the
        // mesh too: the hero goes to the nearest mesh point instead, or stays put when there is none near.
        std::optional<engine::Vector3> snapped = NearestMeshPoint(point);
        if (!snapped) {
            // Update may ask for the same unreachable point every frame, so only the first failure
            // of a run is logged. The flag is cleared by the next move that works.
            if (!_reportedUnreachable)
                engine::Log::Warning("CharacterNavigationController: " + GetGameObject().Name() + " cannot reach " +
                                     engine::VectorText(point) + ": no navigation mesh within " +
                                     std::to_string(static_cast<int>(WarpSearchDistance)) + " m; the hero stays");
            _reportedUnreachable = true;
            return;
        }
        to = *snapped;
    }
    _reportedUnreachable = false;
    if (CharactersManager* roster = CharactersManager::Instance())
        roster->EffectRequested.Raise(ParticleType::TeleporterCharacterParticle, to);
    if (agent != nullptr && agent->IsActiveAndEnabled()) agent->Warp(to);
    else GetTransform().SetPosition(to);
}

std::optional<engine::Vector3> CharacterNavigationController::NearestMeshPoint(engine::Vector3 point) const {
    engine::NavigationSystem* navigation =
        engine::Runtime::HasCurrent() ? engine::Runtime::Current().FindSystem<engine::NavigationSystem>() : nullptr;
    // Without a running engine or a navigation system there is no mesh to search, which counts the
    // same as no point in range.
    engine::NavMeshHit hit;
    if (navigation == nullptr || !navigation->SamplePosition(point, WarpSearchDistance, hit)) return std::nullopt;
    return hit.position;
}

void CharacterNavigationController::Warp(engine::Vector3 point) {
    RemoveLookAtTarget();
    engine::NavMeshAgent* agent = _navMeshAgent.Get();
    // A switched-off agent (a dead hero) is not on the mesh: the hero is only moved, and its agent joins the
    // mesh where it stands when it is switched on again.
    if (agent != nullptr && agent->IsActiveAndEnabled()) agent->Warp(point);
    else GetTransform().SetPosition(point);
}

void CharacterNavigationController::SetInteractableTarget(CharacterInteractable* target) {
    if (target == nullptr) {
        RemoveLookAtTarget();
        return;
    }
    Character* character = _character.Get();
    ICharacterWeapons* weapons = character != nullptr ? character->Weapons() : nullptr;
    // Decides between fighting from a distance and walking up: the target's layer must match one
    // of the hero's weapons for it to become the look-at target.
    if (weapons != nullptr && weapons->FindWeaponForTargetLayer(target->GetGameObject().Layer())) {
        SetLookAtTarget(target);
        return;
    }
    // An earlier look-at target has to go first, or Update would steer the hero back to it.
    RemoveLookAtTarget();
    SetDestination(target->GetInteractionDestinationPoint());
}

void CharacterNavigationController::SetLookAtTarget(CharacterInteractable* target) {
    // Each new target starts a fresh turn: the progress returns to 0 and the present rotation
    // becomes the start of the blend in Update.
    _lookAtTarget.Reset(target);
    _rotateT = 0.0f;
    _startRotation = GetTransform().Rotation();
}

void CharacterNavigationController::UpdateSpeed(float multiplier) {
    if (engine::NavMeshAgent* agent = _navMeshAgent.Get()) agent->SetSpeed(baseSpeed * multiplier);
}

void CharacterNavigationController::SetStoppingDistance(float distance) {
    if (engine::NavMeshAgent* agent = _navMeshAgent.Get()) agent->SetStoppingDistance(distance);
}

void CharacterNavigationController::ToggleNavMesh(bool flag) {
    if (engine::NavMeshAgent* agent = _navMeshAgent.Get()) agent->SetEnabled(flag);
}

void CharacterNavigationController::DoUpdate(bool flag) {
    _doUpdate = flag;
    if (engine::NavMeshAgent* agent = _navMeshAgent.Get()) agent->SetUpdateRotation(flag);
}

void CharacterNavigationController::Face(engine::Vector3 targetPosition) {
    engine::Vector3 facing = targetPosition - GetTransform().Position();
    // Height is dropped so that the hero turns about the vertical axis only and does not tilt
    // toward a higher or lower target.
    facing.y = 0.0f;
    // Standing on the target gives no direction: the last one is kept.
    if (facing.SqrMagnitude() > 1e-8f) _facing = facing;
}

void CharacterNavigationController::Update() {
    Character* character = _character.Get();
    if (character == nullptr || character->State() == CharacterState::Dead || !_doUpdate) return;
    engine::NavMeshAgent* agent = _navMeshAgent.Get();
    float dt = engine::Time::DeltaTime();

    float agentSpeed = agent != nullptr && agent->IsActiveAndEnabled() ? agent->Velocity().Magnitude() : 0.0f;
    // Closes a share of the gap each frame: at 0.02 s the share is 0.2, so from 0 toward 3.5 the
    // speed goes to 0.7, then 1.26. The clamp stops frames longer than 0.1 s from overshooting.
    _currentSpeed += (agentSpeed - _currentSpeed) * std::clamp(dt * 10.0f, 0.0f, 1.0f);
    if (CharacterAnimatorController* animator = _characterAnimator.Get()) animator->SetMovementSpeed(_currentSpeed);

    CharacterInteractable* target = _lookAtTarget.Get();
    // Placed after the animator call, so the walking animation also follows the speed in town or
    // without a target.
    if (character->State() == CharacterState::IdleInTown || target == nullptr) return;

    engine::Vector3 position = GetTransform().Position();
    engine::Vector3 targetPosition = target->GetTransform().Position();
    ICharacterWeapons* weapons = character->Weapons();
    auto stopAndFace = [&] {
        // Sending the agent to where it stands halts it. This asks the agent directly, because a
        // refusal inside SetDestination would set off the teleport.
        if (agent != nullptr && agent->IsActiveAndEnabled() && agent->IsOnNavMesh()) agent->SetDestination(position);
        if (agent != nullptr) agent->SetUpdateRotation(false);
        Face(targetPosition);
    };
    if (weapons != nullptr && weapons->CurrentWeaponHasAnyTarget()) {
        stopAndFace();
    } else {
        float range = weapons != nullptr ? weapons->CurrentWeaponAttackRange() : 0.0f;
        // Stops a metre inside the weapon's range: with a range of 6 the hero approaches at 5 m or
        // more and stands below that. Without weapons the limit is -1, which every distance meets,
        // so the hero keeps walking.
        if (engine::Vector3::Distance(position, targetPosition) >= range - 1.0f) {
            // Gives rotation back to the agent, which stopAndFace may have taken away in an
            // earlier frame.
            if (agent != nullptr) agent->SetUpdateRotation(true);
            SetDestination(target->GetInteractionDestinationPoint());
            return;
        }
        stopAndFace();
    }
    // Still zero if Face has never found a direction, and a zero vector gives no rotation to turn
    // to.
    if (_facing.SqrMagnitude() <= 1e-8f) return;
    // At 0.02 s a frame adds 0.18, so the turn is complete on the sixth. Beyond 1 the blend stays
    // at its end, and the hero follows a moving target without lag until a new target restarts it.
    _rotateT += dt * TurnRate;
    GetTransform().SetRotation(engine::Quaternion::Slerp(_startRotation, engine::Quaternion::LookRotation(_facing),
                                                         std::min(_rotateT, 1.0f)));
}
