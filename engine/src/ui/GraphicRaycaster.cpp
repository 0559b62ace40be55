/*
 * Answers pointer raycasts for one raycaster by handing itself and the event position to the
 * UiSystem, which appends to results; while the component is inactive or disabled, results stay
 * untouched.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    if (!IsActiveAndEnabled()) return;
    Runtime::Current().GetSystem<UiSystem>().RaycastGraphics(*this, eventData.position, results);
}

void GraphicRaycaster::SetForced(bool forced) {
    _forced = forced;
    MarkUiChanged();
}

Canvas* GraphicRaycaster::GetCanvas() const { return Rect().GetCanvas(); }

} // namespace engine::ui
