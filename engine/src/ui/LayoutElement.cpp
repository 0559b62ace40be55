/*
 * Stores layout values and, once the component is created, queues a rebuild of the layout around
 * it; writing a value that is already set does nothing.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutElement::SetIgnoreLayout(bool on) {
    if (on == _ignoreLayout) return;
    _ignoreLayout = on;
    MarkUiChanged();
    if (IsCreated()) LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void LayoutElement::Set(float& field, float value) {
    if (field == value) return;
    field = value;
    MarkUiChanged();
    if (IsCreated()) LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

} // namespace engine::ui
