/*
 * Switches three groups of objects so that the building shows its locked, payable or built look.
 * Initialize chooses between the first two by the player's level and, while that is too low,
 * listens for level-ups until the gate opens or the building is destroyed. The built look and the
 * first-time effects come from the cost's events and do not touch the gate flag.
 */
#include "world/Building.h"

#include "engine/core/Transform.h"
#include "foundation/NumberFormat.h"
#include "foundation/PlayerLevelManager.h"
#include "foundation/menus/MenuBehaviour.h"
#include "foundation/utilities/ParticleManager.h"

// Handles whose object is gone are skipped.
void Building::SetAll(std::vector<engine::Handle<engine::GameObject>>& objects, bool on) {
    for (const auto& handle : objects)
        if (engine::GameObject* object = handle.Get()) object->SetActive(on);
}

void Building::Initialize(bool /*isUnlocked*/) {
    if (engine::ui::Text* text = requiredLevelText.Get()) text->SetText(NumberFormat::Format("{0}", requiredLevel));
    // A level manager set on the building wins over the scene's instance.
    PlayerLevelManager* level = playerLevel ? playerLevel.Get() : PlayerLevelManager::Instance();
    // Levels count from 0 inside the game: shown level L is internal L - 1.
    if (level != nullptr && level->currentPlayerLevel >= requiredLevel - 1) {
        SetLevelUnlocked();
        return;
    }
    SetLevelLocked();
    // Without a level manager the building stays locked. A repeated Initialize must not subscribe
    // a second time.
    if (level == nullptr || _listeningTo) return;
    level->OnLeveledUp.Subscribe(*this, [this](int newLevel) { OnLevelChanged(newLevel); });
    // Remembered so that StopListening unsubscribes from this same manager.
    _listeningTo.Reset(level);
}

void Building::OnLevelChanged(int newLevel) {
    // With requiredLevel 5 the gate opens at newLevel 4.
    if (_isLevelUnlocked || newLevel < requiredLevel - 1) return;
    SetLevelUnlocked();
    StopListening();
}

void Building::SetLevelUnlocked() {
    _isLevelUnlocked = true;
    SetAll(activateOnLevelLocked, false);
    SetAll(activateOnAllResourcesReceived, false);
    // Switched on last, so an object that is also in another group ends up on. The other two looks
    // keep the same order.
    SetAll(activateOnLevelUnlocked, true);
}

void Building::SetLevelLocked() {
    _isLevelUnlocked = false;
    SetAll(activateOnAllResourcesReceived, false);
    SetAll(activateOnLevelUnlocked, false);
    SetAll(activateOnLevelLocked, true);
}

void Building::OnAllResourcesReceived() {
    SetAll(activateOnLevelLocked, false);
    SetAll(activateOnLevelUnlocked, false);
    SetAll(activateOnAllResourcesReceived, true);
}

void Building::UnlockedForTheFirstTime() {
    if (auto* particles = Zubaris::Utilities::ParticleManager::Instance())
        particles->Spawn(ParticleType::PufBlast, GetTransform().Position());
    // A building without a menu only puffs.
    if (MenuBehaviour* menu = attachedMenu.Get()) menu->OpenMenu();
}

// Needs both the open gate and the completed cost; a building without a cost component is never
// unlocked.
bool Building::IsUnlocked() const {
    const UnlockByResource* cost = unlockByResource.Get();
    return _isLevelUnlocked && cost != nullptr && cost->IsCompleted();
}

void Building::StopListening() {
    if (PlayerLevelManager* level = _listeningTo.Get()) level->OnLeveledUp.UnsubscribeOwner(this);
    _listeningTo.Reset();
}

void Building::OnDestroy() { StopListening(); }
