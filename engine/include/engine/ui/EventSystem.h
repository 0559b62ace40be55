#pragma once
// Turns pointer samples into pointer events on UI objects. Whoever polls input calls
// ProcessPointer(fingerId, phase, screenPosition) for each pointer sample of the frame (the mouse is
// finger 0 or any id the caller picks); tests use PointerDown/PointerMove/PointerUp/Tap.
//
// The primary pointer is the first one to go down while no other is down; it stays primary until it
// lifts. Clicks: down and up over the same click handler without a drag in between. A drag starts
// when the pointer moves more than DragThreshold pixels from its press position over an object
// with drag handlers; the pressed object then gets its up event and no click.
//
// Switching the event system off (SetEnabled(false) or deactivating its object) stops all UI input
// at once: pressed pointers are released without clicks, samples are ignored and every query
// (pointer over UI, primary pointer down) reports nothing until it is switched on again.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

class GraphicRaycaster;

class EventSystem : public Component {
public:
    EventSystem() = default;
    ~EventSystem() override;

    /// The most recently enabled, active event system, or null (input goes nowhere).
    static EventSystem* Current();

    void ProcessPointer(int fingerId, PointerPhase phase, Vector2 screenPosition);
    // Test and tool helpers: one sample each.
    void PointerDown(Vector2 screenPosition, int fingerId = 0) { ProcessPointer(fingerId, PointerPhase::Began, screenPosition); }
    void PointerMove(Vector2 screenPosition, int fingerId = 0) { ProcessPointer(fingerId, PointerPhase::Moved, screenPosition); }
    void PointerUp(Vector2 screenPosition, int fingerId = 0) { ProcessPointer(fingerId, PointerPhase::Ended, screenPosition); }
    /// Down then up at the same point.
    void Tap(Vector2 screenPosition, int fingerId = 0);

    /// True in the frame (Time::FrameCount) in which the primary pointer went down.
    bool PrimaryPointerDownThisFrame() const;
    bool PrimaryPointerHeld() const;
    /// Last position of the primary pointer (or of the last one that was primary).
    Vector2 PrimaryPointerPosition() const { return _primaryPosition; }
    int PrimaryPointerId() const { return _primaryId; }

    /// Whether this finger's last position is over a UI object that blocks presses. Works for a
    /// finger that lifted this frame too; false for unknown fingers.
    bool IsPointerOverGameObject(int fingerId) const;
    /// The primary pointer.
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(_primaryId); }
    bool IsScreenPointOverUi(Vector2 screenPosition) const;

    /// All hits at a position, front first, through the ray-casters in force (see GraphicRaycaster).
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    /// True while a forced ray-caster is active.
    bool ForcedRaycasterActive() const;

    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }
    /// The pointer's state, or null for an unknown finger.
    const PointerEventData* GetPointer(int fingerId) const;
    int PressedPointerCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& PointerFor(int fingerId);
    void Press(PointerEventData& p);
    void Move(PointerEventData& p);
    void Release(PointerEventData& p, bool allowClick);
    void UpdateHover(PointerEventData& p, GameObject* over);
    void CancelAll();

    std::vector<std::unique_ptr<PointerEventData>> _pointers;  // stable addresses: handlers may add pointers
    int _primaryId = -1;
    Vector2 _primaryPosition;
    int64_t _primaryDownFrame = -1;
    float _dragThreshold = 10.0f;
};

} // namespace engine::ui
