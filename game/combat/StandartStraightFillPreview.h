#pragma once
// The strip telegraph of a rolling charge: a background strip along the enemy's forward direction as long as
// the roll, and a filler that grows along it until the roll starts.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

class StandartStraightFillPreview : public engine::Component {
public:
    /// Both strips reach from the enemy forward; their z scale is their length. [Units: m]
    engine::Handle<engine::GameObject> filler;
    engine::Handle<engine::GameObject> background;

    /// The background as long as `height`, the filler empty; with a positive `duration` the strip shows and
    /// the filler grows to `height` over it, then the strip hides. With none the strip stays hidden.
    void Setup(float duration, float height);
    /// Stops the fill, empties the filler and hides the strip.
    void ResetAndDespawn();
};
