#pragma once
// An arrow at the edge of the HUD that points from the squad to a world object far off screen (a treasure
// chest). It shows while the target's screen point is more than half a screen width from the origin's, turns
// towards it and keeps its icon upright. A target behind the camera is pointed at the way the player must
// turn, not mirrored through the screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "foundation/PoolObject.h"

class ScreenSpaceFollowingArrow : public engine::Component, public PoolObject {
public:
    // These start at place 0 and free.
    ScreenSpaceFollowingArrow() : PoolObject(0, true) {}
    std::vector<engine::Handle<engine::ui::Image>> images;
    engine::Handle<engine::Transform> arrow;
    engine::Handle<engine::Transform> icon;
    /// [Units: screen px] the arrow stays this far inside the HUD's edge, so it is seen whole.
    float edgeMargin = 60.0f;

    engine::Transform* Origin() const { return _origin.Get(); }
    engine::Transform* Target() const { return _target.Get(); }
    bool IsShown() const { return _shown; }
    float CurrentDistance() const { return _currentDistance; }
    engine::Vector3 CurrentDirection() const { return _currentDirection; }

    /// Follows `target` from `origin` within the HUD rectangle `canvasRect` (its four world corners).
    void Setup(engine::Transform* origin, engine::Transform* target, const std::array<engine::Vector3, 4>& canvasCorners);
    /// Places the arrow for the camera now (Update does it each frame with the main camera).
    void Follow(const engine::Camera& camera);
    void ToggleVisibility(bool visible);

    void OnPoolSpawn() override {}
    void OnPoolRelease() override;

protected:
    void LateUpdate() override;

private:
    engine::Handle<engine::Transform> _origin;
    engine::Handle<engine::Transform> _target;
    float _showDistanceThreshold = 0.0f;
    float _currentDistance = 0.0f;
    engine::Vector3 _currentDirection;
    engine::Bounds _bounds;
    bool _shown = true;
};
