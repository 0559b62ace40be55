#pragma once
// A scroll view: the content RectTransform moves inside a viewport (this object's rectangle unless
// set), by dragging or by setting the normalised position: 0 = left / bottom, 1 = right / top
// (a vertical list shows its top at 1). Clamped movement keeps the content covering the viewport;
// inertia carries a released drag on, slowing by decelerationRate per second.
// OnValueChanged(normalizedPosition) is raised whenever the content moved, however it moved.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectTransform;

enum class MovementType { Unrestricted, Clamped };

class ScrollRect : public UiBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ScrollRect() = default;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    /// Null: this object's rectangle.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    MovementType GetMovementType() const { return _movement; }
    void SetMovementType(MovementType m) { _movement = m; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate < 0 ? 0 : (rate > 1 ? 1 : rate); }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    Event<Vector2>& OnValueChanged() { return _onValueChanged; }
    bool IsDragging() const { return _dragging; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;

private:
    struct Bounds2 {
        Vector2 min, max;
    };
    /// Content and viewport bounds in the viewport's local space.
    bool GetBounds(Bounds2& view, Bounds2& content) const;
    /// Moves the content by a delta in the viewport's local units, clamped when asked.
    void MoveContent(Vector2 delta, bool clamp);
    Vector2 ClampOffset(Vector2 delta) const;
    void NotifyIfMoved();
    float UnitsPerPixel() const;

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    MovementType _movement = MovementType::Clamped;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    Vector2 _velocity;
    bool _dragging = false;
    bool _hasLast = false;
    Vector2 _lastContentPosition;
    Event<Vector2> _onValueChanged;
};

} // namespace engine::ui
