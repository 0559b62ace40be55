/*
 * Scrolls a content rectangle inside a viewport by drag, by inertia after release and by
 * normalized position. GetBounds measures both in the viewport's local space; moves go through
 * MoveContent, which converts them to the content parent's space and changes the anchored
 * position. A drag builds up a velocity that LateUpdate spends once the drag ends. NotifyIfMoved
 * compares the position with the last one seen before it raises the change event, so moves made
 * elsewhere are reported too.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void ScrollRect::SetContent(RectTransform* content) {
    _content.Reset(content);
    // Forgetting the last position makes the next check record a baseline instead of reporting the
    // swap as a scroll.
    _hasLast = false;
    _velocity = {};
}

// Falls back to this object's own rectangle, so the result is not null.
RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return &Rect();
}

void ScrollRect::SetViewport(RectTransform* viewport) { _viewport.Reset(viewport); }

bool ScrollRect::GetBounds(Bounds2& view, Bounds2& content) const {
    RectTransform* c = _content.Get();
    if (c == nullptr) return false;
    RectTransform* v = Viewport();
    engine::Rect vr = v->GetRect();
    view = {vr.Min(), vr.Max()};
    // The content's corners in the viewport's local space.
    auto corners = c->GetWorldCorners();
    (void)v->GetWorldCorners();  // syncs the viewport branch too
    Matrix4x4 toView = v->GetTransform().WorldToLocalMatrix();
    // Starting from opposite infinities lets the first corner set both ends; content rotated
    // against the viewport yields its enclosing box.
    Vector2 mn(Mathf::Infinity, Mathf::Infinity), mx(-Mathf::Infinity, -Mathf::Infinity);
    for (const Vector3& w : corners) {
        Vector3 l = toView.MultiplyPoint3x4(w);
        mn = Vector2::Min(mn, Vector2(l.x, l.y));
        mx = Vector2::Max(mx, Vector2(l.x, l.y));
    }
    content = {mn, mx};
    return true;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Bounds2 view, content;
    if (!GetBounds(view, content)) return {};
    auto axis = [](float vMin, float vMax, float cMin, float cMax) {
        float scrollable = (cMax - cMin) - (vMax - vMin);
        // Content that fits has no range to divide by, so the answer is 1 if it starts below the
        // view's min edge, else 0.
        if (scrollable <= 1e-4f) return vMin > cMin + 1e-4f ? 1.0f : 0.0f;
        // View 0..100 and content -50..250 leave 200 to scroll, giving (0 + 50) / 200 = 0.25.
        return (vMin - cMin) / scrollable;
    };
    return {axis(view.min.x, view.max.x, content.min.x, content.max.x),
            axis(view.min.y, view.max.y, content.min.y, content.max.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Bounds2 view, content;
    if (!GetBounds(view, content)) return;
    Vector2 delta;
    float sx = (content.max.x - content.min.x) - (view.max.x - view.min.x);
    float sy = (content.max.y - content.min.y) - (view.max.y - view.min.y);
    if (sx > 0.0f) delta.x = (view.min.x - position.x * sx) - content.min.x;
    if (sy > 0.0f) delta.y = (view.min.y - position.y * sy) - content.min.y;
    _velocity = {};
    // Unclamped, so a position outside 0..1 carries the content past its edges.
    MoveContent(delta, false);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Vector2 p = NormalizedPosition();
    p.x = value;
    SetNormalizedPosition(p);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Vector2 p = NormalizedPosition();
    p.y = value;
    SetNormalizedPosition(p);
}

Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
    Bounds2 view, content;
    if (!GetBounds(view, content)) return delta;
    auto clampAxis = [](float d, float vMin, float vMax, float cMin, float cMax) {
        float size = cMax - cMin;
        float viewSize = vMax - vMin;
        float newMin = cMin + d;
        if (size <= viewSize) {
            // Smaller than the view: keep it at the top / left edge it started from.
            return 0.0f;
        }
        // View 0..100 with content -50..250 gives lo = -200 and hi = 0; a delta of 80 wants the
        // min edge at 30, is held to 0 and comes back as 50.
        float lo = vMax - size, hi = vMin;  // allowed range of the content's min edge
        return Mathf::Clamp(newMin, lo, hi) - cMin;
    };
    return {clampAxis(delta.x, view.min.x, view.max.x, content.min.x, content.max.x),
            clampAxis(delta.y, view.min.y, view.max.y, content.min.y, content.max.y)};
}

void ScrollRect::MoveContent(Vector2 delta, bool clamp) {
    RectTransform* c = _content.Get();
    if (c == nullptr) return;
    if (!_horizontal) delta.x = 0.0f;
    if (!_vertical) delta.y = 0.0f;
    if (clamp && _movement == MovementType::Clamped) delta = ClampOffset(delta);
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    // From the viewport's local units to the content parent's, where anchored positions live.
    Vector3 world = Viewport()->GetTransform().TransformVector(Vector3(delta.x, delta.y, 0.0f));
    Vector3 local = world;
    if (Transform* parent = c->GetTransform().Parent()) local = parent->InverseTransformVector(world);
    c->SetAnchoredPosition(c->AnchoredPosition() + Vector2(local.x, local.y));
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* c = _content.Get();
    if (c == nullptr) return;
    Vector2 pos = c->AnchoredPosition();
    if (_hasLast && pos.x == _lastContentPosition.x && pos.y == _lastContentPosition.y) return;
    bool first = !_hasLast;
    _hasLast = true;
    _lastContentPosition = pos;
    if (!first) _onValueChanged.Raise(NormalizedPosition());
}

float ScrollRect::UnitsPerPixel() const {
    RectTransform* v = Viewport();
    Vector2 q[4];
    if (!Runtime::Current().GetSystem<UiSystem>().ScreenCorners(*v, q)) return 1.0f;
    // A viewport 400 units wide that spans 800 pixels gives 0.5 units per pixel.
    float pixels = Vector2::Distance(q[1], q[2]);
    float units = v->GetRect().width;
    return pixels > 1e-4f ? units / pixels : 1.0f;
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!IsActiveAndEnabled()) return;
    // Records a baseline if there is none yet, so the first move of this drag raises the event.
    NotifyIfMoved();
    _dragging = true;
    _velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !IsActiveAndEnabled()) return;
    Vector2 delta = eventData.delta * UnitsPerPixel();
    MoveContent(delta, true);
    float dt = Time::UnscaledDeltaTime();
    // Half old, half new: from rest, 10 units in 0.02 s is 500 units/s and is stored as 250. The
    // requested delta is used, not the clamped one.
    if (dt > 0.0f) _velocity = Vector2::Lerp(_velocity, delta / dt, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::LateUpdate() {
    if (!_dragging && _inertia && (_velocity.x != 0.0f || _velocity.y != 0.0f)) {
        float dt = Time::UnscaledDeltaTime();
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.25,
        // two frames of 0.5 s each keep half.
        _velocity *= std::pow(_decelerationRate, dt);
        if (_velocity.Magnitude() < 1.0f) _velocity = {};
        Vector2 want = _velocity * dt;
        // Comparing the position before and after shows what clamping let through; an axis that is
        // switched off does not move and loses its velocity here.
        Vector2 before = _content ? _content->AnchoredPosition() : Vector2();
        MoveContent(want, true);
        Vector2 after = _content ? _content->AnchoredPosition() : Vector2();
        // Hitting an edge stops that axis.
        if (std::fabs((after - before).x) < std::fabs(want.x) * 0.5f) _velocity.x = 0.0f;
        if (std::fabs((after - before).y) < std::fabs(want.y) * 0.5f) _velocity.y = 0.0f;
    }
    NotifyIfMoved();
}

} // namespace engine::ui
