/*
 * Turns a state index into a menu layout and applies it; both ChangeState forms go through
 * StateAt, which alone checks the range.
 */
#include "foundation/hud/MenuMoverManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

const MenuState* MenuMoverManager::StateAt(int index) const {
    // With three states the indices 0 to 2 pass; the sign test keeps -1 from reaching the size_t
    // cast.
    if (index >= 0 && index < static_cast<int>(menuStates.size())) return &menuStates[static_cast<size_t>(index)];
    engine::Log::Warning("MenuMoverManager: " + GetGameObject().Name() + " has no state " + std::to_string(index));
    return nullptr;
}

void MenuMoverManager::ChangeState(int index) {
    if (const MenuState* state = StateAt(index)) state->ApplyState();
}

void MenuMoverManager::ChangeState(int index, float overrideDuration) {
    if (const MenuState* state = StateAt(index)) state->ApplyState(overrideDuration);
}
