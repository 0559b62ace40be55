#pragma once
// The HUD's screen-edge arrows: one pooled arrow per followed world object, from the camera rig's follow
// target (the squad) to it.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Pool.h"
#include "foundation/Singleton.h"
#include "foundation/hud/ScreenSpaceFollowingArrow.h"

class ScreenSpaceFollowingArrowsManager : public Singleton<ScreenSpaceFollowingArrowsManager> {
public:
    Pool<ScreenSpaceFollowingArrow> pool;

    /// The manager over `parent` (the HUD root), with its arrow template.
    static ScreenSpaceFollowingArrowsManager& Create(engine::ui::RectTransform& parent);

    /// An arrow to `target` from the rig's follow target (null when the pool is out of arrows).
    ScreenSpaceFollowingArrow* SetArrow(engine::Transform& target);
    /// An arrow from an explicit origin.
    ScreenSpaceFollowingArrow* SetArrow(engine::Transform& origin, engine::Transform& target);
    void ReleaseArrow(const engine::Transform& target);

private:
    engine::Handle<engine::ui::RectTransform> _rect;
};
