#pragma once
// The hero-control input (the touch joystick). Only the switch the game root uses is declared here; touch
// input's own work completes it.
#include "foundation/Singleton.h"

class CharacterControlInputManager : public Singleton<CharacterControlInputManager> {
public:
    /// Whether finger input moves the squad.
    virtual void SetCanGetInput(bool canGetInput) { _canGetInput = canGetInput; }
    bool CanGetInput() const { return _canGetInput; }

private:
    bool _canGetInput = true;
};
