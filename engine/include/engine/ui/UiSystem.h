#pragma once
// The UI engine system. Before every hit test and each frame's drawing it brings the UI up to date,
// doing work only when something changed: queued layout rebuilds, rectangles and the Transforms they
// drive, screen corners, canvas-group effects, mask clips and button states. Its Render()
// (Order -100, so before the renderer) builds one Draw2DList of every canvas in sorting order and
// submits it to the Draw2DQueue; headless runs skip the drawing unless asked or unless the renderer draws
// frames off screen.
//
// World-space canvases are projected through a world-to-screen function that the integrator sets
// from the main camera (SetWorldToScreen); billboarded canvases take SetCameraRotation's rotation.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

class GraphicRaycaster;
class RectTransform;
class UiTree;

class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    int Order() const override { return -100; }
    void Render() override;

    /// Brings layout and hit-test data up to date when anything changed since the last refresh.
    void Refresh();
    /// Recomputes everything (layouts included) whether or not something changed.
    void ForceRefresh();

    /// Builds this frame's list from the current state (Render does it; tests call it directly).
    const Draw2DList& BuildDrawList();
    const Draw2DList& DrawList() const { return _drawList; }
    /// Draw (and submit) in Render even when the application is headless.
    void SetDrawWhenHeadless(bool on) { _drawWhenHeadless = on; }

    void SetWorldToScreen(WorldToScreenFunction fn);
    const WorldToScreenFunction& WorldToScreen() const { return _worldToScreen; }
    /// Rotation billboarded canvases take each refresh (the camera's world rotation).
    void SetCameraRotation(std::function<Quaternion()> source) { _cameraRotation = std::move(source); }

    /// The normal graphic ray cast of one ray-caster at a screen point (front-first order not implied).
    void RaycastGraphics(const GraphicRaycaster& raycaster, Vector2 screenPoint, std::vector<RaycastResult>& out);
    /// Active and enabled ray-casters of every canvas.
    void CollectRaycasters(std::vector<GraphicRaycaster*>& out);
    /// Screen corners (BL, TL, TR, BR) of a UI object; false when it cannot be projected.
    bool ScreenCorners(const RectTransform& rect, Vector2 (&out)[4]) const;
    /// The projection for a canvas (its own, else the system's). May be empty.
    const WorldToScreenFunction& ProjectionFor(const Canvas& canvas) const;

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    /// Number of UI nodes in the last refresh (for tests and the benchmark).
    size_t NodeCount() const;

private:
    /// Refresh; `drawing` also projects world-space canvases again and checks every tree's child order.
    void Update(bool drawing);

    std::unique_ptr<UiTree> _tree;
    Draw2DList _drawList;
    bool _drawWhenHeadless = false;
    WorldToScreenFunction _worldToScreen;
    std::function<Quaternion()> _cameraRotation;
};

} // namespace engine::ui
