/*
 * Sizes a RectTransform to the minimum or preferred size of its content, separately per axis. Mode
 * changes and enabling request a layout rebuild, and Fit applies the size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    _fit[0] = mode;
    MarkUiChanged();
    if (IsCreated()) LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    _fit[1] = mode;
    MarkUiChanged();
    if (IsCreated()) LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void ContentSizeFitter::OnUiEnable() { LayoutRebuilder::MarkLayoutForRebuild(Rect()); }
void ContentSizeFitter::OnUiDisable() {}

// The axis value indexes _fit, so horizontal must be 0 and vertical 1, as in the setters. An
// unconstrained axis keeps its size.
void ContentSizeFitter::Fit(Axis axis) {
    FitMode mode = _fit[static_cast<int>(axis)];
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = Rect();
    float size = mode == FitMode::MinSize ? LayoutUtility::MinSize(rt, axis) : LayoutUtility::PreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis, size);
}

} // namespace engine::ui
