/*
 * Lays children out in one row or column. CalculateAlongAxis adds up their sizes along the main
 * axis and takes the largest across it, and SetChildrenAlongAxis then divides the real size using
 * the group's totals. Both get each child's sizes from ChildSizes, so measuring and placing follow
 * the same rules. Totals for an axis must be up to date before its children are placed.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    _spacing = spacing;
    Changed();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool on) {
    // In both flag arrays index 0 is width and index 1 is height, matching the Axis value that is
    // cast to an index below.
    _forceExpand[0] = on;
    Changed();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool on) {
    _forceExpand[1] = on;
    Changed();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool on) {
    _controlSize[0] = on;
    Changed();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool on) {
    _controlSize[1] = on;
    Changed();
}
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool on) {
    _reverse = on;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, Axis axis, float& min, float& preferred,
                                                 float& flexible) const {
    int i = static_cast<int>(axis);
    // A child whose size is not controlled reports its own size as both minimum and preferred, so
    // the group plans around it without shrinking it.
    if (!_controlSize[i]) {
        Vector2 sd = child.SizeDelta();
        min = axis == Axis::Horizontal ? sd.x : sd.y;
        preferred = min;
        flexible = 0.0f;
    } else {
        LayoutUtility::Sizes sizes = LayoutUtility::GetSizes(child, axis);
        min = sizes.min;
        preferred = sizes.preferred;
        flexible = sizes.flexible;
    }
    // Force expand raises the flexible weight to at least 1, even for uncontrolled children. Such
    // a child then gets a larger cell and keeps its own size inside it.
    if (_forceExpand[i]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(Axis axis) {
    bool h = axis == Axis::Horizontal;
    float padding = h ? Padding().Horizontal() : Padding().Vertical();
    // True when measuring across the stacking direction: the width of a vertical group or the
    // height of a horizontal one.
    bool alongOtherAxis = _isVertical == h;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    for (RectTransform* child : _rectChildren) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after each child, including the last. Children of 50, 30 and 20
    // with spacing 10 and padding 20 total 150, less 10 makes 140. An empty group has no spacing
    // to remove.
    if (!alongOtherAxis && !_rectChildren.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetTotals(axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(Axis axis) {
    bool h = axis == Axis::Horizontal;
    int ai = static_cast<int>(axis);
    Vector2 rectSize = Rect().GetRect().Size();
    float size = h ? rectSize.x : rectSize.y;
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = _isVertical == h;
    float padding = h ? Padding().Horizontal() : Padding().Vertical();
    // Works on a copy, so that reversing the order leaves _rectChildren as it was.
    std::vector<RectTransform*> children = _rectChildren;
    if (_reverse) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        float inner = size - padding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // With 180 of inner space and a child of minimum 50 and preferred 100, a child that is
            // not flexible gets 100 and a flexible one gets 180. A minimum above the inner space
            // wins, and the child overflows.
            float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
            float start = StartOffset(axis, required);
            if (_controlSize[ai]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                Vector2 sd = child->SizeDelta();
                // Places the unchanged child within its cell: a child of 100 in a cell of 180 at
                // alignment 0.5 moves by 40.
                float offsetInCell = (required - (h ? sd.x : sd.y)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = h ? Padding().left : Padding().top;
    float flexibleMultiplier = 0.0f;
    float totalPreferred = PreferredSize(axis), totalMin = MinSize(axis), totalFlexible = FlexibleSize(axis);
    float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        // Spare space either shifts the whole block by alignment or, if some child is flexible, is
        // shared by weight. A size of 300 against a preferred 200 with total weight 2 gives 50 per
        // unit of weight.
        if (totalFlexible == 0.0f) pos = StartOffset(axis, totalPreferred - padding);
        else flexibleMultiplier = surplus / totalFlexible;
    }
    float minMaxLerp = 0.0f;
    // When space is short, each child sits the same fraction of the way from minimum to preferred:
    // size 150 between totals of 100 and 200 gives 0.5. Equal totals skip the division by zero.
    // Below the total minimum the fraction stays 0 and the children overflow.
    if (totalMin != totalPreferred) minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (_controlSize[ai]) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            Vector2 sd = child->SizeDelta();
            float offsetInCell = (childSize - (h ? sd.x : sd.y)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the cell size, not the child's own size, so uncontrolled children stay in
        // the cells planned for them.
        pos += childSize + _spacing;
    }
}

} // namespace engine::ui
