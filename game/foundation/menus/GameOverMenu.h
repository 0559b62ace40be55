#pragma once
// Shown when the whole party is down: one second of game time after it opens, the squad is sent back to
// the base town.
#include "engine/core/Routine.h"
#include "foundation/menus/MenuBehaviour.h"

class UiRoot;

class GameOverMenu : public MenuBehaviour {
public:
    void ToggleMenu(bool flag) override;

    static GameOverMenu& Build(UiRoot& ui);

private:
    engine::Routine ResetAfterDelay();
    engine::RoutineHandle _reset;
};
