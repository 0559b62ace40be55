#pragma once
// Root (or nested sub-root) of a UI tree. A root canvas is either a screen overlay, drawn over the
// 3D scene in screen pixels and sized to the screen divided by its scale factor, or world space,
// placed by its Transform, sized by its RectTransform and projected through a world-to-screen
// function (billboarded towards the camera when asked).
//
// Sorting: overlay canvases draw after all world-space ones; among each kind, a lower sortingOrder
// draws first (underneath). A nested canvas inherits its parent's order unless overrideSorting is on,
// in which case its subtree draws and is hit-tested with its own sortingOrder.
#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

/// Projects a world point to screen pixels (origin bottom left, z = distance in front of the camera).
/// Returns false when the point cannot be seen (behind the camera).
using WorldToScreenFunction = std::function<bool(Vector3 world, Vector3& screen)>;

class Canvas : public UiBehaviour {
public:
    Canvas() = default;

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool on);
    /// World-space canvases only: each frame the canvas takes the camera's rotation (UiSystem's
    /// camera rotation source), so it always faces the viewer.
    bool Billboard() const { return _billboard; }
    void SetBillboard(bool on);

    /// This canvas's own projection for world space; when empty the UiSystem's camera is used.
    void SetWorldCamera(WorldToScreenFunction fn);
    const WorldToScreenFunction& WorldCamera() const { return _worldCamera; }

    /// No enabled canvas above it in the hierarchy.
    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    /// Sorting order used for drawing and hit tests (the own one when root or overriding).
    int EffectiveSortingOrder() const;
    /// Screen pixels per UI unit: from a CanvasScaler on the root canvas, else the own factor.
    /// World-space canvases report 1.
    float ScaleFactor() const;
    /// Used when the root canvas has no CanvasScaler.
    void SetScaleFactor(float factor);

private:
    void OnUiEnable() override;
    void OnUiDisable() override;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    bool _billboard = false;
    float _scaleFactor = 1.0f;
    WorldToScreenFunction _worldCamera;
};

} // namespace engine::ui
