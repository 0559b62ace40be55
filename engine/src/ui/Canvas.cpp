/*
 * Holds the settings of a UI canvas and resolves those that depend on nesting: the scale comes
 * from the topmost enabled canvas, and so does the sorting order unless this canvas overrides it.
 * Setters store the value and mark the canvas changed; those that alter the scale also resync the
 * transforms once the component is created. Enabling claims the RectTransform and registers with
 * UiSystem, and disabling undoes both.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == _renderMode) return;
    _renderMode = mode;
    MarkStructureChanged();
    if (IsCreated()) Rect().SyncTransforms();
}

void Canvas::SetSortingOrder(int order) {
    _sortingOrder = order;
    MarkRectChanged();
}

void Canvas::SetOverrideSorting(bool on) {
    if (on == _overrideSorting) return;
    _overrideSorting = on;
    MarkStructureChanged();
}

void Canvas::SetBillboard(bool on) {
    _billboard = on;
    MarkRectChanged();
}

void Canvas::SetWorldCamera(WorldToScreenFunction fn) {
    _worldCamera = std::move(fn);
    MarkRectChanged();
}

bool Canvas::IsRootCanvas() const {
    for (RectTransform* p = Rect().ParentRect(); p != nullptr; p = p->ParentRect()) {
        if (p->FindEnabled(KindCanvas) != nullptr) return false;
    }
    return true;
}

// Keeps climbing after a match, so the topmost enabled canvas wins; with none above, the canvas is
// its own root.
Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (RectTransform* p = Rect().ParentRect(); p != nullptr; p = p->ParentRect()) {
        if (UiBehaviour* c = p->FindEnabled(KindCanvas)) root = static_cast<Canvas*>(c);
    }
    return *root;
}

// A nested canvas of order 5 without override, under a root of order 2, yields 2. The recursion
// ends at the root, which returns its own order.
int Canvas::EffectiveSortingOrder() const {
    if (_overrideSorting || IsRootCanvas()) return _sortingOrder;
    return const_cast<Canvas*>(this)->RootCanvas().EffectiveSortingOrder();
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas()) return const_cast<Canvas*>(this)->RootCanvas().ScaleFactor();
    // Tested before the scaler, so a world space root ignores both the scaler and _scaleFactor.
    if (_renderMode == RenderMode::WorldSpace) return 1.0f;
    if (const auto* scaler = GetGameObject().GetComponent<CanvasScaler>(); scaler != nullptr && scaler->IsEnabled()) {
        return scaler->ComputeScaleFactor(Screen::Width(), Screen::Height());
    }
    return _scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negation so that NaN is rejected along with zero and negatives.
    if (!(factor > 0.0f)) return;
    _scaleFactor = factor;
    MarkRectChanged();
    if (IsCreated()) Rect().SyncTransforms();
}

void Canvas::OnUiEnable() {
    Rect()._ownCanvas = this;
    Runtime::Current().GetSystem<UiSystem>().RegisterCanvas(*this);
    Rect().SyncTransforms();
}

void Canvas::OnUiDisable() {
    // No Rect() here: it would add a RectTransform while the object is being torn down.
    if (auto* rt = GetGameObject().GetComponent<RectTransform>(); rt != nullptr && rt->_ownCanvas == this) {
        rt->_ownCanvas = nullptr;
    }
    // Disabling may happen when no runtime is current, and then there is nothing to unregister
    // from.
    if (!Runtime::HasCurrent()) return;
    if (auto* ui = Runtime::Current().FindSystem<UiSystem>()) ui->UnregisterCanvas(*this);
}

} // namespace engine::ui
