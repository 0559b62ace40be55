/*
 * Builds screen-edge arrows and hands them out from a pool. Create adds a stretched layer under
 * the given parent and fills in the pool's template, root and size settings, which SetArrow relies
 * on. SetArrow takes a pooled arrow and gives it an origin, a target and the layer's current
 * corners; ReleaseArrow finds the arrow to give back by its target.
 */
#include "foundation/hud/ScreenSpaceFollowingArrowsManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/IconAtlas.h"
#include "engine/ui/Image.h"
#include "foundation/CameraFollow.h"

namespace {

// Describes the arrow as a build function: the root carries the follower, and the turning pointer
// and the upright icon are separate children, so turning one leaves the other alone.
engine::Prefab ArrowTemplate() {
    return engine::Prefab("ScreenEdgeArrow", [](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({110.0f, 110.0f});
        auto& follower = root.AddComponent<ScreenSpaceFollowingArrow>();
        // The pointer: the atlas's up arrow turned to point right at no rotation.
        engine::ui::RectTransform& pointer = engine::ui::RectTransform::Create("Arrow", &rect);
        pointer.SetSizeDelta({110.0f, 110.0f});
        // The picture sits on a child of the pointer, so the follower can overwrite the pointer's
        // rotation without losing the sprite's own -90 degree turn.
        engine::ui::RectTransform& pointerImageRect = engine::ui::RectTransform::Create("Image", &pointer);
        pointerImageRect.SetSizeDelta({110.0f, 110.0f});
        // The offset lies along the pointer's x axis, so the picture circles the icon: 40 to the
        // right at 0 degrees, 40 above at 90.
        pointerImageRect.SetAnchoredPosition({40.0f, 0.0f});
        pointerImageRect.SetLocalZRotation(-90.0f);
        auto& pointerImage = pointerImageRect.GetGameObject().AddComponent<engine::ui::Image>();
        pointerImage.SetSprite(engine::ui::IconAtlas::Shared()->Get(static_cast<int>(engine::ui::IconId::ArrowUp)));
        pointerImage.SetColor({1.0f, 0.85f, 0.2f, 1.0f});
        // Neither image is a raycast target, so the arrows do not block touches on the UI beneath
        // them.
        pointerImage.SetRaycastTarget(false);
        engine::ui::RectTransform& iconRect = engine::ui::RectTransform::Create("Icon", &rect);
        iconRect.SetSizeDelta({72.0f, 72.0f});
        auto& back = iconRect.GetGameObject().AddComponent<engine::ui::Image>();
        back.SetSprite(engine::ui::IconAtlas::Shared()->Get(static_cast<int>(engine::ui::IconId::Star)));
        back.SetRaycastTarget(false);
        follower.arrow.Reset(&pointer.GetTransform());
        follower.icon.Reset(&iconRect.GetTransform());
        // An image left out of this list would stay visible when the arrow hides.
        follower.images = {engine::Handle<engine::ui::Image>(&pointerImage), engine::Handle<engine::ui::Image>(&back)};
    });
}

} // namespace

ScreenSpaceFollowingArrowsManager& ScreenSpaceFollowingArrowsManager::Create(engine::ui::RectTransform& parent) {
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Create("ScreenEdgeArrows", &parent);
    // The layer's corners become the arrows' limits in SetArrow, so it has to fill the parent.
    rect.Stretch();
    auto& manager = rect.GetGameObject().AddComponent<ScreenSpaceFollowingArrowsManager>();
    manager._rect.Reset(&rect);
    manager.pool.prefab = ArrowTemplate();
    manager.pool.root.Reset(&rect.GetTransform());
    manager.pool.maximumInstances = 4;
    manager.pool.dynamicSize = true;
    return manager;
}

ScreenSpaceFollowingArrow* ScreenSpaceFollowingArrowsManager::SetArrow(engine::Transform& target) {
    auto* rig = Zubaris::Utilities::CameraFollow::Instance();
    // A missing rig and a rig without a target both end as a null origin, with one warning and a
    // null result.
    engine::Transform* origin = rig != nullptr ? rig->target.Get() : nullptr;
    if (origin == nullptr) {
        engine::Log::Warning("ScreenSpaceFollowingArrowsManager: no camera follow target; no arrow to " +
                             target.GetGameObject().Name());
        return nullptr;
    }
    return SetArrow(*origin, target);
}

ScreenSpaceFollowingArrow* ScreenSpaceFollowingArrowsManager::SetArrow(engine::Transform& origin, engine::Transform& target) {
    ScreenSpaceFollowingArrow* arrow = pool.GetNextObject();
    // The pool can come back empty-handed, so callers must check the result for null.
    if (arrow == nullptr) return nullptr;
    engine::ui::RectTransform* rect = _rect.Get();
    // Without the layer's rect the corners stay zero, and Setup's box shrinks to a single point.
    std::array<engine::Vector3, 4> corners{};
    // Measured at each call; an arrow already set up keeps the limits it was given.
    if (rect != nullptr) corners = rect->GetWorldCorners();
    arrow->Setup(&origin, &target, corners);
    return arrow;
}

void ScreenSpaceFollowingArrowsManager::ReleaseArrow(const engine::Transform& target) {
    // Matches by address, so pass the same transform that was given to SetArrow.
    pool.ReleaseItem([&target](ScreenSpaceFollowingArrow& arrow) { return arrow.Target() == &target; });
}
