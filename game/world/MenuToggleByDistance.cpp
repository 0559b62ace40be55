/*
 * Each frame, while its area is loaded, compares the squad's ground position with the point stored
 * on enable and toggles the menu by the result. Area events switch that check on and off through
 * _isLoaded, and an open menu then has its listed buttons locked or released.
 */
#include "world/MenuToggleByDistance.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "heroes/CharactersInteractionManager.h"
#include "heroes/CharactersManager.h"

void MenuToggleByDistance::OnEnable() {
    // Stored once per enable, so the distance check does not follow a later move.
    engine::Vector3 here = GetTransform().Position();
    _vector2Pos = {here.x, here.z};
}

void MenuToggleByDistance::OnDisable() {
    if (WorldCanvasMenu* m = menu.Get()) m->GetGameObject().SetActive(false);
}

void MenuToggleByDistance::LoadableInitialize() {
    if (!IsEnabled()) return;
    _isLoaded = false;
    if (WorldCanvasMenu* m = menu.Get()) m->ImmediateToggleOff();
}

void MenuToggleByDistance::OnAreaLoaded() {
    if (IsEnabled()) _isLoaded = true;
}

void MenuToggleByDistance::OnAreaUnloaded() { LoadableInitialize(); }

void MenuToggleByDistance::Update() {
    if (!_isLoaded) return;
    WorldCanvasMenu* m = menu.Get();
    if (m == nullptr) return;
    engine::Vector2 mid;
    if (squadMidPoint) {
        mid = squadMidPoint();
    } else {
        // The squadMidPoint hook comes first, then party, then the singleton; without an
        // initialised squad the menu keeps its state.
        CharactersManager* squad = party ? party.Get() : CharactersManager::Instance();
        if (squad == nullptr || !squad->IsInitialized()) return;
        mid = squad->CharactersMidPoint2D();
    }
    float dx = mid.x - _vector2Pos.x, dy = mid.y - _vector2Pos.y;
    m->ToggleMenu(std::sqrt(dx * dx + dy * dy) <= menuToggleDistance);
    // Runs after ToggleMenu so that a closed menu costs no physics query.
    if (!disableButtonsWhenInCombat.empty() && m->IsToggled()) LockCombatButtons();
}

void MenuToggleByDistance::LockCombatButtons() {
    CharactersManager* squad = party ? party.Get() : CharactersManager::Instance();
    CharactersInteractionManager* interaction = squad != nullptr ? squad->interactionManager.Get() : nullptr;
    // The sphere query runs only when no target is held and a layer mask is set.
    bool inCombat = (interaction != nullptr && interaction->HasAnyEnemyTarget()) ||
                    (enemyLayerMask != 0 &&
                     engine::Physics::CheckSphere(GetTransform().Position(), menuToggleDistance, enemyLayerMask));
    for (const auto& handle : disableButtonsWhenInCombat) {
        engine::ui::Button* button = handle.Get();
        // Interactable equal to inCombat means the button is in the wrong state, so only real
        // changes are written.
        if (button != nullptr && button->Interactable() == inCombat) button->SetInteractable(!inCombat);
    }
}
