#pragma once
// A hero on the map: the unit made from the hero's template. It carries its navigation, animation, target,
// health and stats companions; the roster spawns and initialises it, party movement sends it to points and
// auto-targeting hands it targets.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterInteractionController.h"
#include "heroes/CharacterNavigationController.h"
#include "heroes/CharacterRespawnCooldown.h"
#include "heroes/CharacterState.h"
#include "heroes/CharacterStatsController.h"
#include "heroes/CharactersMovementManager.h"
#include "heroes/ECharacterType.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}
class CharacterDamageable;
class CharacterInteractable;
class CharacterInteractionController;
class CharacterNavigationController;
class CharacterRespawnCooldown;
class CharacterStatsController;
class ICharacterLevelRewards;
class ICharacterSkills;
class ICharacterWeapons;

class Character : public engine::Component {
public:
    // The lag rule: a hero this far from the party mid point walks faster, up to MAX_DISTANCE_SPEED_MULT.
    static constexpr float MAX_DISTANCE = 10.0f;
    static constexpr float MIN_DISTANCE = 5.0f;
    static constexpr float MAX_DISTANCE_SPEED_MULT = 2.5f;
    /// Stopping distance of an idle hero (a walking or busy one stops on its point).
    static constexpr float IdleStoppingDistance = 3.0f;

    /// Set on the template; the hero definition reads it.
    ECharacterType CharacterType = ECharacterType::None;

    // Template references. The weapon and level controllers are the combat and level-up work's components
    // (implementing ICharacterWeapons and ICharacterLevelRewards), the skills controller ICharacterSkills.
    engine::Handle<engine::Component> weaponController;
    engine::Handle<engine::Component> levelController;
    engine::Handle<engine::Component> skillsController;
    engine::Handle<engine::Transform> head;
    engine::Handle<engine::Component> skinnedMeshRenderer;
    /// The object holding the weapons; switched off while the hero is dead.
    engine::Handle<engine::GameObject> weaponsHolder;

    /// The respawn countdown while dead (set and cleared by the roster).
    engine::Handle<CharacterRespawnCooldown> attachedCooldown;

    void Initialize();
    bool IsInitialized() const { return _initialized; }

    CharacterNavigationController* NavigationController() const { return _navigationController.Get(); }
    CharacterInteractionController* InteractionController() const { return _interactionController.Get(); }
    CharacterDamageable* Damageable() const { return _damageable.Get(); }
    CharacterStatsController* StatsController() const { return _statsController.Get(); }
    engine::Collider* Collider() const { return _collider.Get(); }
    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    ICharacterWeapons* Weapons() const;
    ICharacterLevelRewards* LevelRewards() const;
    /// The hero's two skills (null until the combat work has given it some).
    ICharacterSkills* Skills() const;
    /// The ground-plane position (x, z) as it is now.
    engine::Vector2 Vector2Position() const;
    CharacterState State() const { return _state; }
    float DistanceToMidPoint() const { return _distanceToMidPoint; }
    /// The default weapon is a ranged one.
    bool IsRangedCharacter() const;

    /// Stores the state; Idle sets the stopping distance to 3, Walking and Interacting to 0.
    void SetCharacterState(CharacterState state);
    /// Moving makes a hero that is neither dead nor idle in town walk; Idle makes it idle.
    void SetMovementState(CharactersMovementManager::MovementState movementState);

    /// 0 for a dead or in-town hero; else updates the distance (and speed) and gives
    /// 1 - Remap(distance, 5..10 -> 0..1).
    float GetWeight(engine::Vector2 midPoint);
    /// Stores the ground-plane distance to the mid point; the speed multiplier becomes Remap(d, 5..10 -> 1..2.5).
    void UpdateDistanceToMidPoint(engine::Vector2 midPoint);

    /// Offered by auto-targeting. Refused for a dead or in-town hero and when there is no target; a hero with a
    /// target takes the new one only when the old is not an enemy and the new one is.
    bool SetInteractableTargetIfAvailable(CharacterInteractable* target);

    /// Raised once per death and once per resurrection, after the roster was told.
    engine::Event<Character*> Died;
    engine::Event<Character*> Resurrected;

protected:
    void OnDestroy() override;

private:
    void OnDeath();
    void OnResurrected();
    void SetAliveParts(bool alive);

    engine::Handle<CharacterNavigationController> _navigationController;
    engine::Handle<CharacterInteractionController> _interactionController;
    engine::Handle<CharacterDamageable> _damageable;
    engine::Handle<CharacterStatsController> _statsController;
    engine::Handle<engine::Collider> _collider;
    engine::Handle<engine::Rigidbody> _rigidbody;
    CharacterState _state = CharacterState::Idle;
    float _distanceToMidPoint = 0.0f;
    bool _initialized = false;
};
