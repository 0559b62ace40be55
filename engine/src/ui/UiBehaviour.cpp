/*
 * Ties each UI component to a RectTransform on the same object, records which kinds of component
 * it is, and marks the UI structure changed on enable, disable and destruction. OnCreate
 * classifies first, then registers with the RectTransform, then calls the OnUiCreate hook.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Tries the cache, this object itself and its GameObject's components, and finally adds a
// RectTransform, so a call can change the GameObject despite being const.
RectTransform& UiBehaviour::Rect() const {
    if (RectTransform* cached = _rect.Get()) return *cached;
    RectTransform* rt = dynamic_cast<RectTransform*>(const_cast<UiBehaviour*>(this));
    if (rt == nullptr) rt = GetGameObject().GetComponent<RectTransform>();
    if (rt == nullptr) rt = &GetGameObject().AddComponent<RectTransform>();
    _rect.Reset(rt);
    return *rt;
}

void UiBehaviour::MarkRectChanged() const {
    MarkUiChanged();
    ++RectTransform::_sizeRound;  // a canvas's scale changes the rectangles below it
    // Rect() may add a component, so it is not called before creation.
    if (IsCreated()) Rect().MarkLayoutChanged();
}

UiBehaviour::~UiBehaviour() {
    MarkStructureChanged();
    // Reads the cached pointer rather than Rect(), which could add a component during destruction.
    // A RectTransform is not registered with itself, so it skips this.
    if (RectTransform* rt = _rect.Get(); rt != nullptr && rt != static_cast<Component*>(this)) rt->Unregister(*this);
}

// Stores the dynamic_cast results as bits. It cannot run in the constructor, where dynamic_cast
// does not yet see the derived type.
void UiBehaviour::Classify() {
    _kinds = 0;
    if (dynamic_cast<Graphic*>(this)) _kinds |= KindGraphic;
    if (dynamic_cast<Mask*>(this)) _kinds |= KindMask;
    if (dynamic_cast<CanvasGroup*>(this)) _kinds |= KindCanvasGroup;
    if (dynamic_cast<Canvas*>(this)) _kinds |= KindCanvas;
    if (dynamic_cast<GraphicRaycaster*>(this)) _kinds |= KindRaycaster;
    if (dynamic_cast<Selectable*>(this)) _kinds |= KindSelectable;
    if (dynamic_cast<LayoutGroup*>(this)) _kinds |= KindLayoutGroup;
    if (dynamic_cast<LayoutElement*>(this)) _kinds |= KindLayoutElement;
    _layoutElement = dynamic_cast<ILayoutElement*>(this);
    _layoutController = dynamic_cast<ILayoutController*>(this);
    if (_layoutElement != nullptr) _kinds |= KindLayoutElementSource;
    if (_layoutController != nullptr) _kinds |= KindLayoutController;
}

void UiBehaviour::OnCreate() {
    Classify();
    // Every UI component needs the 2D layout beside it; adding it here keeps scene builders short.
    if (dynamic_cast<RectTransform*>(this) == nullptr) Rect().Register(*this);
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
