#pragma once
// The mouse as a source: the left button and the pointer position.
#include "heroes/AInputProvider.h"

class ClassicInputProvider : public AInputProvider {
protected:
    void Update() override;
};
