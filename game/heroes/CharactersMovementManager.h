#pragma once
// Moves the party as one loose group around its mid point: a weighted mean of the heroes' positions in which
// heroes far from the group count less. While the joystick is held every hero is sent each frame to a point a
// fixed distance ahead of the mid point, keeping 70 % of its own offset from it; when the party stops it
// gathers on a small ring around the mid point. In a town only the leader walks and the others stand at the
// town's idle spots. The manager also places the party at start and after teleports, and drags the camera
// target after the mid point.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/Ticker.h"

namespace engine {
class Transform;
}
class Character;
class CharacterNavigationController;
class CharactersManager;
class IPartyTown;
class IPartyWorld;

class CharactersMovementManager : public engine::Component {
public:
    enum class MovementState : int { Idle = 0, Moving = 1 };

    /// Radius of the gathering ring. [Units: m]
    static constexpr float PlacementRadius = 1.5f;
    /// How much of its offset from the mid point a walking hero keeps.
    static constexpr float FormationKeep = 0.7f;
    /// Radius of the obstacle test at the look-ahead point and at the mid point. [Units: m]
    static constexpr float ObstacleCheckRadius = 0.1f;
    /// Longest wait for the navigation after a teleport. [Units: s, real time]
    static constexpr float TeleportNavigationTimeout = 10.0f;

    bool canMove = true;
    engine::Handle<CharactersManager> charactersManager;
    /// The world the party walks in (a component implementing IPartyWorld).
    engine::Handle<engine::Component> world;
    engine::Vector3 characterRaycastOriginOffset;  ///< editor value; movement does not use it
    /// [Units: m/s] every hero's speed is this times its lag multiplier.
    float characterBaseSpeed = 3.5f;
    /// [Units: m] how far ahead of the mid point the joystick target lies.
    float targetPointDistance = 1.0f;
    /// What the camera rig follows.
    engine::Handle<engine::Transform> midPointCameraTarget;
    /// When set, destinations are refreshed only on the ticker's ticks.
    bool useTimeCheckForPathUpdate = false;
    Ticker movementTicker;
    /// Layers that block the group's path.
    uint32_t obstaclesLayerMask = 0;

    void Initialize(bool onBoarding);
    bool IsInitialized() const { return _initialized; }

    /// Stores the joystick vector normalised (zero when its length is at most 0.00001).
    void MovementUpdate(engine::Vector3 input);
    /// On finger up.
    void StopMovement();
    void MoveAllToMidPoint();
    /// One hero walks to its nearest free ring point.
    void MoveCharacterToIdle(Character& character);
    void MoveCharacterToIdle(CharacterNavigationController& navigation, engine::Vector3 point);
    void MoveCharacter(CharacterNavigationController& navigation, engine::Vector3 point);
    /// Warps every hero onto the ring at once.
    void TeleportToMidPoint();
    /// The teleport: blocks movement, moves the mid point, waits for the navigation, places the party.
    engine::Routine TeleportTo(engine::Vector3 newMidPoint);
    /// Re-places the heroes after a party change while in a town.
    void RefreshCharactersInTown();
    /// Every party hero walks (no callers).
    void RemoveInTownState();
    /// Handler of the town manager's town event; `town` is null when the party leaves a town.
    void OnToggledTownState(const IPartyTown* town, bool warped, bool teleported);
    /// Every party hero recomputes its distance to the mid point and its speed.
    void OnMidPointChanged();

    void SetMovementState(MovementState state);
    MovementState GetMovementState() const { return _movementState; }
    bool IsInTown() const { return _isInTown; }
    engine::Vector3 Input() const { return _input; }
    engine::Vector3 MidPoint() const { return _midPoint; }
    /// Sets the mid point and announces it.
    void SetMidPoint(engine::Vector3 midPoint);
    engine::Vector2 MidPoint2D() const { return _vector2MidPoint; }
    const std::vector<engine::Vector2>& PlacementPoints() const { return _placementPoints; }

    /// Rebuilds the gathering ring: the mid point, then for n >= 2 heroes n points 1.5 m around it at the
    /// angles (360 / n - 1) x i, taken as radians.
    void CalculatePlacementPoints();
    /// The ring point nearest to `position` (ties keep the earlier one), taken off the ring; on the mid
    /// point's height.
    engine::Vector3 GetClosestPlacementPoint(engine::Vector2 position);
    /// The weighted mean of the party (the first hero that counts counts three times); unchanged when no hero
    /// counts.
    void RecalculateMidPoint();

protected:
    void Update() override;
    void LateUpdate() override;

private:
    IPartyWorld* World() const;
    std::vector<Character*> PartyHeroes() const;
    /// The party's heroes into `heroes` (emptied first).
    void FillPartyHeroes(std::vector<Character*>& heroes) const;
    Character* Leader() const;
    // The forms given the party's heroes, so that a moving frame lists them once.
    void SetMidPoint(engine::Vector3 midPoint, const std::vector<Character*>& heroes);
    void OnMidPointChanged(const std::vector<Character*>& heroes);
    void SetMovementState(MovementState state, const std::vector<Character*>& heroes);
    void RecalculateMidPoint(const std::vector<Character*>& heroes);
    void SendHeroes(const std::vector<Character*>& heroes);
    bool Blocked(engine::Vector3 point) const;

    MovementState _movementState = MovementState::Idle;
    bool _isInTown = false;
    bool _initialized = false;
    engine::Vector3 _input;
    engine::Vector3 _midPoint;
    engine::Vector2 _vector2MidPoint;
    std::vector<engine::Vector2> _placementPoints;
    std::vector<Character*> _frameHeroes;  ///< the party, listed afresh on every moving frame
    engine::Vector2 _placementCentre;
    const IPartyTown* CurrentTown() const;
    // The town of the last town event: a scene component is held weakly, anything else as given.
    engine::Handle<engine::Component> _townComponent;
    const IPartyTown* _town = nullptr;
    bool _townIsComponent = false;
};
