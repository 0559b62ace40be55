#pragma once
// Finds the graphics under a pointer for the EventSystem. It belongs on a canvas object and sees
// every graphic below it except those under another GraphicRaycaster further down (a nested canvas
// without its own ray-caster is seen by its parent's).
//
// Subclasses filter by overriding Raycast: call GraphicRaycaster::Raycast for the normal cast, then
// remove or inspect results (guided steps keep only the one button that may be pressed).
//
// Forced ray-casters: while at least one ray-caster with forced on is active and enabled, the
// EventSystem asks only the forced ones. Every other canvas is blocked: nothing on it is pressed or
// dragged, and IsPointerOverGameObject reports true for every position (the guided step owns the
// screen, so world input stays off too). Disabling the forced ray-caster (or its object) restores
// all canvases. A forced ray-caster that reports no hits leaves nothing pressable.
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Canvas;

class GraphicRaycaster : public UiBehaviour {
public:
    GraphicRaycaster() = default;

    /// Appends the hits of this ray-caster (in any order; the EventSystem sorts all results).
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    bool IsForced() const { return _forced; }
    void SetForced(bool forced);
    Canvas* GetCanvas() const;

private:
    bool _forced = false;
};

} // namespace engine::ui
