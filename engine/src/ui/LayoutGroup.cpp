/*
 * Arranges child rectangles: it gathers the children that take part, stores size totals per axis
 * and places a child along one axis. The horizontal calculation has to come first, because it
 * refreshes the child list that the vertical one reuses. Changed settings, enabling and disabling
 * all end in MarkForRebuild, which queues a rebuild once the component is created.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::SetPadding(const RectOffset& padding) {
    _padding = padding;
    Changed();
}

void LayoutGroup::SetChildAlignment(TextAnchor anchor) {
    _childAlignment = anchor;
    Changed();
}

void LayoutGroup::Changed() {
    MarkUiChanged();
    MarkForRebuild();
}

void LayoutGroup::MarkForRebuild() {
    if (IsCreated()) LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void LayoutGroup::OnUiEnable() { MarkForRebuild(); }
void LayoutGroup::OnUiDisable() { MarkForRebuild(); }

void LayoutGroup::CollectChildren() {
    _rectChildren.clear();
    _signature.clear();
    for (Transform* child : GetTransform().Children()) {
        GameObject& go = child->GetGameObject();
        if (!go.ActiveInHierarchy()) continue;
        auto* rt = RectTransform::Find(go);
        if (rt == nullptr || LayoutUtility::IgnoresLayout(*rt)) continue;
        _rectChildren.push_back(rt);
        // Kept in the same order as _rectChildren, so ChildrenChanged can compare against it
        // later.
        _signature.push_back(child);
    }
}

// The filter must stay the same as in CollectChildren. If the signature is A, B, C and the
// children are now A, C, the loop stops at C against B. If they are now A, B, the loop finds no
// difference and the final count, 2 against 3, reports it.
bool LayoutGroup::ChildrenChanged() const {
    size_t n = 0;
    for (Transform* child : GetTransform().Children()) {
        GameObject& go = child->GetGameObject();
        if (!go.ActiveInHierarchy()) continue;
        auto* rt = RectTransform::Find(go);
        if (rt == nullptr || LayoutUtility::IgnoresLayout(*rt)) continue;
        if (n >= _signature.size() || _signature[n] != child) return true;
        ++n;
    }
    return n != _signature.size();
}

void LayoutGroup::CalculateLayoutInput(Axis axis) {
    if (axis == Axis::Horizontal) CollectChildren();
    CalculateAlongAxis(axis);
}

void LayoutGroup::SetTotals(Axis axis, float min, float preferred, float flexible) {
    int i = static_cast<int>(axis);
    _totalMin[i] = min;
    _totalPreferred[i] = preferred;
    _totalFlexible[i] = flexible;
}

float LayoutGroup::AlignmentOnAxis(Axis axis) const {
    return axis == Axis::Horizontal ? HorizontalFraction(_childAlignment) : VerticalFractionFromTop(_childAlignment);
}

// With 200 available, 120 of content and 20 of padding, 10 of it on the left, the surplus is 60; a
// fraction of 0.5 then starts at 10 + 30 = 40. Oversized content makes the surplus negative, so a
// centred start moves back past the padding.
float LayoutGroup::StartOffset(Axis axis, float requiredSpaceWithoutPadding) const {
    bool h = axis == Axis::Horizontal;
    float required = requiredSpaceWithoutPadding + (h ? _padding.Horizontal() : _padding.Vertical());
    Vector2 size = Rect().GetRect().Size();
    float available = h ? size.x : size.y;
    float surplus = available - required;
    return (h ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size) {
    // Children hang from the top-left corner: x grows right, y grows down.
    Vector2 amin = child.AnchorMin(), amax = child.AnchorMax();
    bool h = axis == Axis::Horizontal;
    if (h) {
        amin.x = 0.0f;
        amax.x = 0.0f;
    } else {
        amin.y = 1.0f;
        amax.y = 1.0f;
    }
    // With both anchors on one point the parent's size drops out, so the size delta is the size
    // itself.
    child.SetAnchors(amin, amax);
    Vector2 sd = child.SizeDelta();
    // A negative size means the child keeps the size delta it has.
    if (size >= 0.0f) {
        if (h) sd.x = size;
        else sd.y = size;
        child.SetSizeDelta(sd);
    }
    float s = h ? sd.x : sd.y;
    Vector2 ap = child.AnchoredPosition();
    Vector2 pivot = child.Pivot();
    // The anchored position is that of the pivot, not the edge. For pos 10, size 40 and a pivot of
    // 0.25, x is 10 + 10 = 20 and y is -10 - 30 = -40.
    if (h) ap.x = pos + s * pivot.x;
    else ap.y = -pos - s * (1.0f - pivot.y);
    child.SetAnchoredPosition(ap);
}

} // namespace engine::ui
