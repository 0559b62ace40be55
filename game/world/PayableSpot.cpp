/*
 * Compares the squad's ground distance with two radii every frame, one driving the board and the
 * other the taker. Both states are remembered, so the board changes and the taker is stopped only
 * on a transition, while starting is retried as long as the squad stays.
 */
#include "world/PayableSpot.h"

#include "engine/core/Transform.h"
#include "heroes/CharactersManager.h"
#include "world/ResourceTaker.h"
#include "world/WorldCanvasMenu.h"

void PayableSpot::OnCreate() {
    // Hidden directly, since Show(false) would return at once: _shown already starts as false.
    if (engine::GameObject* b = board.Get()) {
        if (auto* menu = b->GetComponent<WorldCanvasMenu>()) menu->ImmediateToggleOff();
        else b->SetActive(false);
    }
}

void PayableSpot::Show(bool shown) {
    if (shown == _shown) return;
    _shown = shown;
    // A board with a world menu fades in and out; a plain one just shows.
    if (engine::GameObject* b = board.Get()) {
        if (auto* menu = b->GetComponent<WorldCanvasMenu>()) menu->ToggleMenu(shown);
        else b->SetActive(shown);
    }
    OnToggled.Raise(shown);
}

void PayableSpot::Update() {
    CharactersManager* squad = party ? party.Get() : CharactersManager::Instance();
    if (squad == nullptr || !squad->IsInitialized()) return;
    engine::Vector2 mid = squad->CharactersMidPoint2D();
    engine::Vector3 here = GetTransform().Position();
    // The 2D mid point keeps world z in its y, and height is ignored. Squared distances avoid a
    // root: a radius of 2 compares against 4.
    float dx = mid.x - here.x, dz = mid.y - here.z;
    float distanceSquared = dx * dx + dz * dz;
    Show(distanceSquared <= showDistance * showDistance);
    bool onSpot = distanceSquared <= payRadius * payRadius;
    ResourceTaker* cost = taker.Get();
    if (cost != nullptr && onSpot && !cost->IsCompleted() && !cost->IsTaking()) cost->StartTaking();
    if (cost != nullptr && !onSpot && _onSpot) cost->StopTaking();
    _onSpot = onSpot;
}

void PayableSpot::OnDisable() {
    if (ResourceTaker* cost = taker.Get(); cost != nullptr && _onSpot) cost->StopTaking();
    // Cleared so that a later enable does not see a stale departure and stop the taker again.
    _onSpot = false;
    Show(false);
}

void PayableSpot::Disable() { SetEnabled(false); }
