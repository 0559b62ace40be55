#pragma once
// The shape every ground telegraph could share: show it, filling over `duration`. The telegraphs of the game
// (circle, cone, strip) keep their own forms of Initialize and do not derive from it.
#include "engine/core/Component.h"

class FillPreview : public engine::Component {
public:
    virtual void Initialize(float duration, bool isSpeedBased) = 0;
};
