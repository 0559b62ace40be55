/*
 * Restarts a yoyo scale tween at each enabling.
 */
#include "foundation/hud/ScaleUpOnEnabled.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void ScaleUpOnEnabled::OnEnable() {
    // Stops tweens left from an earlier enabling, which would compete for the scale.
    engine::Tweens::Kill(&GetTransform());
    GetTransform().SetLocalScale(orgScale);
    engine::Tweens::Scale(GetTransform(), topScale, duration).SetLoops(loops, engine::LoopType::Yoyo);
}
