/*
 * Finds targets for the party while checking is on. Each check makes one sphere overlap around the
 * party's mid point, splits the hits into an enemy list and a resource list, then offers every
 * living handle in the party its best candidate from those lists. The lists are shared state: a
 * check refills them, and GetInteractable reads whatever the last check left there. StartChecking
 * and StopChecking switch the ticking on and off, and stopping also clears the heroes' targets.
 */
#include "heroes/CharactersInteractionManager.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "heroes/Character.h"
#include "heroes/CharacterInteractable.h"
#include "heroes/CharacterInteractionController.h"
#include "heroes/CharactersManager.h"
#include "heroes/CharactersMovementManager.h"
#include "heroes/LayerTable.h"

void CharactersInteractionManager::PrepareMasks() {
    if (_masksReady) return;
    _masksReady = true;
    // A mask that was already set is kept; only a mask of 0 falls back to the layer table.
    if (enemyData.layerMask == 0) enemyData.layerMask = engine::LayerMask::GetMask({LayerTable::Enemy});
    if (resourceData.layerMask == 0) resourceData.layerMask = engine::LayerMask::GetMask({LayerTable::ResourceNode});
    allInteractablesLayerMask |= enemyData.layerMask | resourceData.layerMask;
    // One check yields at most BufferSize hits, so neither list has to grow during play.
    enemyData.currentInteractableColliders.reserve(BufferSize);
    resourceData.currentInteractableColliders.reserve(BufferSize);
}

void CharactersInteractionManager::OnStart() {
    PrepareMasks();
    // The scale is a diameter: a melee radius of 5 gives a scale of 10.
    if (engine::ParticleSystem* circle = interactionAreaCircle.Get())
        circle->GetTransform().SetLocalScale(engine::Vector3::One() * (meleeCheckRadius * 2.0f));
}

engine::Vector3 CharactersInteractionManager::MidPoint() const {
    CharactersManager* roster = charactersManager.Get();
    return roster != nullptr ? roster->CharactersMidPoint() : engine::Vector3::Zero();
}

void CharactersInteractionManager::StartChecking() {
    _isChecking = true;
    // The first check runs here so that the heroes need not wait for the ticker's next interval.
    RunCheck();
    if (engine::ParticleSystem* circle = interactionAreaCircle.Get()) {
        circle->GetTransform().SetPosition(MidPoint() + engine::Vector3(0.1f, 0.1f, 0.1f));
        circle->Play();
    }
}

void CharactersInteractionManager::StopChecking(bool moveToMid) {
    _isChecking = false;
    CharactersManager* roster = charactersManager.Get();
    if (roster == nullptr) return;
    // Targets are cleared before the heroes are sent to the mid point, so the move does not start
    // with a target still held.
    for (const auto& handle : roster->CharactersInParty())
        if (Character* hero = handle.Get())
            if (CharacterInteractionController* interaction = hero->InteractionController()) interaction->ClearTarget();
    if (moveToMid)
        if (CharactersMovementManager* movement = roster->movementManager.Get()) movement->MoveAllToMidPoint();
}

bool CharactersInteractionManager::HasAnyEnemyTarget() const {
    CharactersManager* roster = charactersManager.Get();
    if (roster == nullptr) return false;
    for (const auto& handle : roster->CharactersInParty())
        if (Character* hero = handle.Get())
            if (CharacterInteractionController* interaction = hero->InteractionController();
                interaction != nullptr && interaction->HasEnemyTarget())
                return true;
    return false;
}

void CharactersInteractionManager::Update() {
    // The ticker advances only while checking is on, because the flag is tested first.
    if (_isChecking && checkTicker.Tick(engine::Time::DeltaTime())) RunCheck();
}

void CharactersInteractionManager::RunCheck() {
    // Repeated here because a check can be started before OnStart has run, and an overlap with
    // empty masks would find nothing.
    PrepareMasks();
    // The lists are emptied before the early returns, so a failed or empty check leaves no old
    // candidates behind.
    enemyData.currentInteractableColliders.clear();
    resourceData.currentInteractableColliders.clear();
    CharactersManager* roster = charactersManager.Get();
    if (roster == nullptr) return;
    int count = engine::Physics::OverlapSphereNonAlloc(MidPoint(), rangedCheckRadius, _colliders.data(), BufferSize,
                                                       allInteractablesLayerMask);
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _colliders[static_cast<size_t>(i)];
        if (collider == nullptr) continue;
        // The enemy mask alone decides the list: a hit outside it counts as a resource.
        if (engine::LayerMask::Contains(enemyData.layerMask, collider->GetGameObject().Layer()))
            enemyData.currentInteractableColliders.emplace_back(collider);
        else
            resourceData.currentInteractableColliders.emplace_back(collider);
    }
    // The heroes may change the party's state through their targets: work on a copy of the list.
    std::vector<engine::Handle<Character>> party = roster->CharactersInParty();
    if (count <= 0) {
        // Nothing around: targets are dropped, and the heroes keep their destinations.
        for (const auto& handle : party)
            if (Character* hero = handle.Get())
                if (CharacterInteractionController* interaction = hero->InteractionController()) interaction->ClearTarget();
        return;
    }
    CharactersMovementManager* movement = roster->movementManager.Get();
    for (const auto& handle : party) {
        Character* hero = handle.Get();
        if (hero == nullptr) continue;
        CharacterInteractable* candidate = GetInteractable(*hero);
        // A hero that takes its candidate is done, and one that still holds a target afterwards is
        // left alone. Only heroes without a target go on to idle.
        if (hero->SetInteractableTargetIfAvailable(candidate)) continue;
        CharacterInteractionController* interaction = hero->InteractionController();
        if (interaction == nullptr || interaction->HasTarget()) continue;
        interaction->ClearTarget();
        if (movement != nullptr) movement->MoveCharacterToIdle(*hero);
        // Dead and IdleInTown survive a check; overwriting Dead here would put a hero back to Idle
        // before its respawn.
        if (hero->State() != CharacterState::Dead && hero->State() != CharacterState::IdleInTown)
            hero->SetCharacterState(CharacterState::Idle);
    }
}

CharacterInteractable* CharactersInteractionManager::Closest(const CharacterInteractableData& list, Character& character,
                                                             float reach) const {
    const engine::Vector3 mid3 = MidPoint();
    // Distances use x and z only, so a height difference does not count.
    const engine::Vector2 mid{mid3.x, mid3.z};
    const engine::Vector2 hero = character.Vector2Position();
    engine::Collider* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& handle : list.currentInteractableColliders) {
        engine::Collider* collider = handle.Get();
        if (collider == nullptr) continue;
        engine::Vector3 p = collider->GetGameObject().GetTransform().Position();
        engine::Vector2 ground{p.x, p.z};
        // Reach is measured from the mid point but closeness from the hero. With a reach of 5, a
        // target 6 from the mid point is skipped even when the hero stands 1 away from it.
        if (engine::Vector2::Distance(ground, mid) > reach) continue;
        float distance = engine::Vector2::Distance(ground, hero);
        if (distance <= bestDistance) {  // ties keep the later candidate
            bestDistance = distance;
            best = collider;
        }
    }
    return best != nullptr ? best->GetComponent<CharacterInteractable>() : nullptr;
}

CharacterInteractable* CharactersInteractionManager::GetInteractable(Character& character) {
    const float reach = character.IsRangedCharacter() ? rangedCheckRadius : meleeCheckRadius;
    // An enemy within reach wins over a resource node, however near the node is.
    if (CharacterInteractable* enemy = Closest(enemyData, character, reach)) return enemy;
    return Closest(resourceData, character, meleeCheckRadius);
}
