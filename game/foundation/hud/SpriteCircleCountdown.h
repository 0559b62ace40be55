#pragma once
// A radial countdown on a world sprite (a fallen hero's respawn): its material's "_Arc2" angle closes as the
// progress runs from 0 to 1.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

class SpriteCircleCountdown : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> progressSprite;

    SpriteCircleCountdown();
    /// "_Arc2" = 360 - 360 * norm (norm clamped to 0..1).
    void SetProgress(float norm);

private:
    int _progressShaderId;
};
