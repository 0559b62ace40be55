/*
 * Turns a two-finger pinch into a uniform scale and position for the object's transform. Update
 * measures how far the fingers have spread since the last touch positions and passes the change to
 * Zoom, which clamps the scale, keeps the pinched point still and closes gaps at the frame's
 * edges. OnStart must store the image's rect first, because Zoom measures its corners.
 */
#include "foundation/hud/TouchZoom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void TouchZoom::OnStart() {
    _connectedRectTransform.Reset(engine::ui::RectTransform::Find(GetGameObject()));
    // Zero intensity adds no scale, but still clamps the current one into the range and closes
    // gaps.
    Zoom(0.0f);
}

void TouchZoom::Update() {
    // Exactly two touches count: a third finger ends the pinch just as lifting one does.
    if (engine::Input::TouchCount() == 2) {
        if (!_isZooming) {
            _isZooming = true;
            for (const auto& handle : disableWhileZooming)
                if (engine::Component* c = handle.Get()) c->SetEnabled(false);
        }
        engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
        _midPoint = (a.position + b.position) * 0.5f;
        float now = (a.position - b.position).Magnitude();
        float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Magnitude();
        Zoom(now - before);
    } else if (_isZooming) {
        _isZooming = false;
        for (const auto& handle : disableWhileZooming)
            if (engine::Component* c = handle.Get()) c->SetEnabled(true);
    }
}

void TouchZoom::Zoom(float intensity) {
    engine::Transform& t = GetTransform();
    float oldScale = t.LocalScale().x;
    // The scale is a divisor below, so zero, negative or NaN values are replaced first.
    if (!(oldScale > 0.0f)) oldScale = zoomScaleRange.min > 0.0f ? zoomScaleRange.min : 1.0f;
    float newScale = zoomScaleRange.Clamp(oldScale + zoomSpeed * intensity);
    t.SetLocalScale({newScale, newScale, newScale});
    // The point under the fingers stays put; then the image is shifted back over any gap in its frame. The
    // gap is measured after the move, so the shift covers what the move opened too.
    engine::Vector3 old = t.Position();
    engine::Vector3 mid{_midPoint.x, _midPoint.y, 0.0f};
    // With the midpoint at x 100, the position at 40 and a scale going from 1 to 2, the result is
    // 100 - 60 / 1 * 2 = -20.
    engine::Vector3 moved = mid - (mid - old) / oldScale * newScale;
    moved.z = 0.0f;
    t.SetPosition(moved);
    engine::ui::RectTransform* image = _connectedRectTransform.Get();
    engine::ui::RectTransform* frame = sizeRectTransform.Get();
    if (image == nullptr || frame == nullptr) return;
    // Corners: bottom-left, top-left, top-right, bottom-right.
    _corners = image->GetWorldCorners();
    _parentCorners = frame->GetWorldCorners();
    float dx = 0.0f, dy = 0.0f;
    // An image edge at 30 against a frame edge at 0 gives dx 30, which is subtracted from the
    // position. One side per axis is corrected, so the image must be at least as large as the
    // frame.
    if (_corners[0].x > _parentCorners[0].x) dx = _corners[0].x - _parentCorners[0].x;
    else if (_corners[2].x < _parentCorners[2].x) dx = _corners[2].x - _parentCorners[2].x;
    if (_corners[1].y < _parentCorners[1].y) dy = _corners[1].y - _parentCorners[1].y;
    else if (_corners[0].y > _parentCorners[0].y) dy = _corners[0].y - _parentCorners[0].y;
    if (dx != 0.0f || dy != 0.0f) t.SetPosition(moved - engine::Vector3(dx, dy, 0.0f));
}

void TouchZoom::OnDisable() {
    if (!resetOnDisable) return;
    float s = zoomScaleRange.min;
    GetTransform().SetLocalScale({s, s, s});
}
