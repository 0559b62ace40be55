/*
 * Stores fade and input settings for a branch of the UI and works out their combined effect on an
 * object. Setters mark the rect changed when the value differs; Evaluate reads the groups afresh
 * on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    alpha = Mathf::Clamp01(alpha);
    if (alpha == _alpha) return;
    _alpha = alpha;
    MarkRectChanged();
}

void CanvasGroup::SetInteractable(bool on) {
    if (on == _interactable) return;
    _interactable = on;
    MarkRectChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (on == _blocksRaycasts) return;
    _blocksRaycasts = on;
    MarkRectChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on == _ignoreParentGroups) return;
    _ignoreParentGroups = on;
    MarkRectChanged();
}

// Walks from the object to its ancestors: alphas multiply, so 0.5 inside 0.5 gives 0.25, while one
// false switches a flag off for good.
CanvasGroup::Effect CanvasGroup::Evaluate(const GameObject& object) {
    Effect e;
    for (const RectTransform* r = RectTransform::Find(object); r != nullptr; r = r->ParentRect()) {
        bool stop = false;
        for (UiBehaviour* c : r->UiComponents()) {
            if (!c->Is(KindCanvasGroup) || !c->IsEnabled()) continue;
            auto* g = static_cast<CanvasGroup*>(c);
            e.alpha *= g->_alpha;
            e.interactable = e.interactable && g->_interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->_blocksRaycasts;
            stop = stop || g->_ignoreParentGroups;
        }
        // Checked after the whole object is read, so the group that ignores its parents still
        // counts itself.
        if (stop) break;
    }
    return e;
}

} // namespace engine::ui
