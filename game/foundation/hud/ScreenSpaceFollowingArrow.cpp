/*
 * Points a HUD arrow from one world object towards another whose screen point is far away. Setup
 * must come first, as it stores both transforms, the distance threshold and the margin-reduced
 * box. Each LateUpdate then passes the main camera to Follow, which projects both points and
 * either hides the images or turns and places the arrow inside the box. Hiding disables only the
 * images, so the component can show them again later.
 */
#include "foundation/hud/ScreenSpaceFollowingArrow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"

void ScreenSpaceFollowingArrow::Setup(engine::Transform* origin, engine::Transform* target,
                                      const std::array<engine::Vector3, 4>& corners) {
    _origin.Reset(origin);
    _target.Reset(target);
    // In pixels, and fixed until the next Setup: 540 on a screen 1080 wide.
    _showDistanceThreshold = static_cast<float>(engine::Screen::Width() / 2);
    engine::Vector3 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    // Corner 0 is taken as bottom left, 1 as top left and 3 as bottom right.
    float width = corners[3].x - corners[0].x;
    float height = corners[1].y - corners[0].y;
    // The margin comes off both sides: a width of 1080 with a margin of 60 leaves 960, and one
    // under 120 becomes 0 instead of negative.
    _bounds = engine::Bounds(centre, {std::max(0.0f, width - 2.0f * edgeMargin), std::max(0.0f, height - 2.0f * edgeMargin), 0.0f});
}

void ScreenSpaceFollowingArrow::LateUpdate() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        ToggleVisibility(false);
        return;
    }
    Follow(*camera);
}

void ScreenSpaceFollowingArrow::Follow(const engine::Camera& camera) {
    engine::Transform* origin = _origin.Get();
    engine::Transform* target = _target.Get();
    if (target == nullptr || origin == nullptr) {
        ToggleVisibility(false);
        return;
    }
    engine::Vector3 o = camera.WorldToScreenPoint(origin->Position());
    engine::Vector3 t = camera.WorldToScreenPoint(target->Position());
    bool behind = t.z < 0.0f;
    // Depth is dropped only after the behind test, so that distance and angle are measured on the
    // screen plane.
    o.z = 0.0f;
    t.z = 0.0f;
    engine::Vector3 direction = t - o;
    // Behind the camera the projection flips through the centre: the way to turn is the opposite one, and the
    // target is off screen however near its flipped point lands.
    if (behind) direction = direction * -1.0f;
    float length = direction.Magnitude();
    // Infinity exceeds the threshold, so a target behind the camera is not hidden for being near.
    _currentDistance = behind ? std::numeric_limits<float>::infinity() : length;
    _currentDirection = length > 0.00001f ? direction / length : engine::Vector3::Zero();
    // A flipped point right on the origin gives no direction, so straight down is used.
    if (behind && length <= 0.00001f) _currentDirection = {0.0f, -1.0f, 0.0f};
    if (_currentDistance <= _showDistanceThreshold) {
        ToggleVisibility(false);
        return;
    }
    ToggleVisibility(true);
    float angle = std::atan2(_currentDirection.y, _currentDirection.x) * engine::Mathf::Rad2Deg;
    engine::Transform& self = arrow.Get() != nullptr ? *arrow.Get() : GetTransform();
    self.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
    // Reaches past the box's side, and ClosestPoint pulls it back. For a 960 wide box centred at x
    // 540 and an origin there, pointing right gives 540 + 480 + 60 = 1080, which is clamped to
    // 1020.
    engine::Vector3 wanted = o + _currentDirection * (_bounds.Size().x * 0.5f + edgeMargin);
    GetTransform().SetPosition(_bounds.ClosestPoint(wanted));
    if (engine::Transform* i = icon.Get()) i->SetRotation(engine::Quaternion::Identity());
}

void ScreenSpaceFollowingArrow::ToggleVisibility(bool visible) {
    _shown = visible;
    for (const auto& handle : images)
        if (engine::ui::Image* image = handle.Get(); image != nullptr && image->IsEnabled() != visible)
            image->SetEnabled(visible);
}

void ScreenSpaceFollowingArrow::OnPoolRelease() {
    // With no target, ReleaseArrow no longer matches this arrow and Follow would keep it hidden.
    _target.Reset();
    ToggleVisibility(false);
}
