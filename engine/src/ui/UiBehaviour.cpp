#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform& UiBehaviour::Rect() const {
    if (auto* self = dynamic_cast<RectTransform*>(const_cast<UiBehaviour*>(this))) return *self;
    if (auto* rt = GetGameObject().GetComponent<RectTransform>()) return *rt;
    return GetGameObject().AddComponent<RectTransform>();
}

void UiBehaviour::OnCreate() {
    // Every UI component needs the 2D layout beside it; adding it here keeps scene builders short.
    if (dynamic_cast<RectTransform*>(this) == nullptr) (void)Rect();
    OnUiCreate();
}

void UiBehaviour::OnEnable() {
    MarkStructureChanged();
    OnUiEnable();
}

void UiBehaviour::OnDisable() {
    MarkStructureChanged();
    OnUiDisable();
}

} // namespace engine::ui
