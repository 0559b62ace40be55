#pragma once
// The idle motion of a world collectable while it waits to be picked up.
#include "engine/core/Component.h"

class CollectableIdleAnimation : public engine::Component {
public:
    bool startOnEnable = true;

    virtual void StartAnimation() = 0;
    virtual void StopAnimation() = 0;

protected:
    void OnEnable() override {
        if (startOnEnable) StartAnimation();
    }
};
