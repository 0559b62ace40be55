/*
 * Ties a hero's components together around one state value. Initialize looks up the components and
 * listens to the health component; after that, movement, targeting, death and resurrection all
 * change state through SetCharacterState, which also adjusts navigation. Dead and IdleInTown shut
 * out movement and targeting. Components are checked for null before use, so a hero with just some
 * of them still works.
 */
#include "heroes/Character.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/utilities/FloatExtensions.h"
#include "heroes/CharacterAnimatorController.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterInteractable.h"
#include "heroes/CharacterInteractionController.h"
#include "heroes/CharacterNavigationController.h"
#include "heroes/CharacterStatsController.h"
#include "heroes/CharactersManager.h"
#include "heroes/ICharacterLevelRewards.h"
#include "heroes/ICharacterWeapons.h"

using Zubaris::Utilities::FloatExtensions;

void Character::Initialize() {
    if (_initialized) return;
    // Set before the work begins, so a repeated or nested call can't subscribe the health handlers
    // twice.
    _initialized = true;
    _rigidbody = GetComponent<engine::Rigidbody>();
    _collider = GetComponent<engine::Collider>();
    _statsController = GetComponent<CharacterStatsController>();
    _navigationController = GetComponent<CharacterNavigationController>();
    _interactionController = GetComponent<CharacterInteractionController>();
    _damageable = GetComponent<CharacterDamageable>();

    if (CharacterNavigationController* navigation = NavigationController()) navigation->Initialize();
    if (ICharacterWeapons* weapons = Weapons()) weapons->Initialize(true);
    if (ICharacterLevelRewards* rewards = LevelRewards()) rewards->ManageLevelRewardUpgrades();

    if (CharacterDamageable* health = Damageable()) {
        health->OnDeath.Subscribe(*this, [this] { OnDeath(); });
        health->OnHealedFromDeath.Subscribe(*this, [this] { OnResurrected(); });
    }
}

// Null when no controller is assigned or when it doesn't implement the weapons interface.
// Initialize doesn't look this controller up.
ICharacterWeapons* Character::Weapons() const { return dynamic_cast<ICharacterWeapons*>(weaponController.Get()); }

ICharacterLevelRewards* Character::LevelRewards() const {
    return dynamic_cast<ICharacterLevelRewards*>(levelController.Get());
}

bool Character::IsRangedCharacter() const {
    ICharacterWeapons* weapons = Weapons();
    return weapons != nullptr && weapons->IsDefaultWeaponRanged();
}

// Ground position: world (4, 1, 7) becomes (4, 7). Midpoints passed to this class must use the
// same x and z layout.
engine::Vector2 Character::Vector2Position() const {
    engine::Vector3 p = GetTransform().Position();
    return {p.x, p.z};
}

// Applies no rule about which state may follow which, so callers check for Dead first. Dead and
// IdleInTown leave the stopping distance as it was.
void Character::SetCharacterState(CharacterState state) {
    _state = state;
    CharacterNavigationController* navigation = NavigationController();
    if (navigation == nullptr) return;
    switch (state) {
    case CharacterState::Idle: navigation->SetStoppingDistance(IdleStoppingDistance); break;
    case CharacterState::Walking:
    case CharacterState::Interacting: navigation->SetStoppingDistance(0.0f); break;
    case CharacterState::Dead:
    case CharacterState::IdleInTown: break;
    }
}

void Character::SetMovementState(CharactersMovementManager::MovementState movementState) {
    if (_state == CharacterState::Dead || _state == CharacterState::IdleInTown) return;
    // Replaces Interacting as well, so a movement change takes the hero out of that state.
    SetCharacterState(movementState == CharactersMovementManager::MovementState::Moving ? CharacterState::Walking
                                                                                         : CharacterState::Idle);
}

// Maps the distance to a speed factor: 1 at MIN_DISTANCE, MAX_DISTANCE_SPEED_MULT at MAX_DISTANCE.
void Character::UpdateDistanceToMidPoint(engine::Vector2 midPoint) {
    _distanceToMidPoint = engine::Vector2::Distance(Vector2Position(), midPoint);
    if (CharacterNavigationController* navigation = NavigationController())
        navigation->UpdateSpeed(
            FloatExtensions::Remap(_distanceToMidPoint, MIN_DISTANCE, MAX_DISTANCE, 1.0f, MAX_DISTANCE_SPEED_MULT));
}

// More than a query: for an available hero it also refreshes the stored distance and the
// navigation speed. The weight is 1 at MIN_DISTANCE and 0 at MAX_DISTANCE, so heroes near the
// midpoint count most.
float Character::GetWeight(engine::Vector2 midPoint) {
    if (_state == CharacterState::Dead || _state == CharacterState::IdleInTown) return 0.0f;
    UpdateDistanceToMidPoint(midPoint);
    return 1.0f - FloatExtensions::Remap(_distanceToMidPoint, MIN_DISTANCE, MAX_DISTANCE, 0.0f, 1.0f);
}

bool Character::SetInteractableTargetIfAvailable(CharacterInteractable* target) {
    if (_state == CharacterState::Dead || _state == CharacterState::IdleInTown || target == nullptr) return false;
    CharacterInteractionController* interaction = InteractionController();
    if (interaction == nullptr) return false;
    // A free hero takes any target. One with a non-enemy target switches just for an enemy, and
    // one with an enemy target keeps it.
    if (interaction->HasTarget() && (interaction->HasEnemyTarget() || !target->IsEnemy())) return false;
    if (ICharacterWeapons* weapons = Weapons()) weapons->ChangeWeaponForTargetLayer(target->GetGameObject().Layer());
    interaction->SetTarget(target);
    SetCharacterState(CharacterState::Interacting);
    return true;
}

// Switches collider, navigation mesh use and weapons holder together; the healing pause is the
// inverse, on while the hero is dead.
void Character::SetAliveParts(bool alive) {
    if (engine::Collider* collider = Collider()) collider->SetEnabled(alive);
    if (CharacterNavigationController* navigation = NavigationController()) navigation->ToggleNavMesh(alive);
    if (engine::GameObject* holder = weaponsHolder.Get()) holder->SetActive(alive);
    if (CharacterDamageable* health = Damageable()) health->pauseHealingFlag = !alive;
}

void Character::OnDeath() {
    // The health component reports every hit at 0 health; a hero dies once.
    if (_state == CharacterState::Dead) return;
    if (CharacterNavigationController* navigation = NavigationController()) {
        navigation->RemoveLookAtTarget();
        // Its own position as destination ends the current walk. This is done while navigation is
        // still on, before SetAliveParts turns it off.
        navigation->SetDestination(GetTransform().Position());
    }
    // Set before the roster and listeners are told, so they see a dead hero and a nested death
    // report returns at the check above.
    SetCharacterState(CharacterState::Dead);
    if (CharactersManager* roster = CharactersManager::Instance()) roster->OnCharacterDied(*this);
    if (CharacterNavigationController* navigation = NavigationController())
        if (CharacterAnimatorController* animator = navigation->CharacterAnimator()) animator->SetDead(true);
    if (CharacterInteractionController* interaction = InteractionController()) interaction->ClearTarget();
    SetAliveParts(false);
    // Raised last, when the target is cleared and the parts are off.
    Died.Raise(this);
}

// Mirrors OnDeath and ignores a hero who isn't dead. The hero comes back as Idle, whatever the
// state before death was.
void Character::OnResurrected() {
    if (_state != CharacterState::Dead) return;
    SetCharacterState(CharacterState::Idle);
    if (CharactersManager* roster = CharactersManager::Instance()) roster->OnCharacterResurrected(*this);
    if (CharacterNavigationController* navigation = NavigationController())
        if (CharacterAnimatorController* animator = navigation->CharacterAnimator()) animator->SetDead(false);
    SetAliveParts(true);
    Resurrected.Raise(this);
}

// The handlers capture this hero, so they are removed before the health component could call into
// a destroyed object.
void Character::OnDestroy() {
    if (CharacterDamageable* health = Damageable()) {
        health->OnDeath.UnsubscribeOwner(this);
        health->OnHealedFromDeath.UnsubscribeOwner(this);
    }
}
