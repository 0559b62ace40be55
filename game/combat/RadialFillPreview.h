#pragma once
// A ground telegraph that grows around the enemy: a background shape and a filler that scales from nothing to
// the full shape until the blow lands. The circle and the cone are the two forms.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

class RadialFillPreview : public engine::Component {
public:
    /// The part that grows; its full size is scale (1, 1, 1).
    engine::Handle<engine::GameObject> filler;

    /// Shows the telegraph at `radius` (its own scale) and fills it over `duration` seconds, or at that speed
    /// when `isSpeedBased`; it hides itself once full.
    void Initialize(float duration, float radius, bool isSpeedBased);
    /// As above at the size it has.
    void Initialize(float duration, bool isSpeedBased);
    /// Stops the fill, empties the filler and hides the telegraph.
    void ResetAndDespawn();

protected:
    /// Shown again, it starts empty and sized nothing: Initialize sizes it after showing it.
    void OnEnable() override;

private:
    void StartFill(float duration, bool isSpeedBased);
};
