/*
 * Hands each listed mover its value with one shared duration, skipping handles that yield null.
 */
#include "foundation/hud/MenuState.h"

#include "foundation/hud/MenuMoverBehaviour.h"

void MenuState::ApplyState(float overrideDuration) const {
    for (const auto& [handle, value] : items)
        if (MenuMoverBehaviour* mover = handle.Get()) mover->Execute(value, overrideDuration);
}
