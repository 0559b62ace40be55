#pragma once
// Base of layout groups: lays out its active child RectTransforms (those not ignoring layout)
// inside its rectangle less the padding, aligned by childAlignment. A group also reports its own
// min/preferred/flexible sizes, so groups nest and content-size fitters can size them.
// Changing a property, a child's size, a child's activity or the list of children marks the layout
// for rebuild; it is rebuilt before the next hit test or drawing (or at once by LayoutRebuilder).
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class LayoutGroup : public UiBehaviour, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(const RectOffset& padding);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor anchor);

    float MinSize(Axis axis) const override { return _totalMin[static_cast<int>(axis)]; }
    float PreferredSize(Axis axis) const override { return _totalPreferred[static_cast<int>(axis)]; }
    float FlexibleSize(Axis axis) const override { return _totalFlexible[static_cast<int>(axis)]; }
    void CalculateLayoutInput(Axis axis) override;

    /// The children laid out by the last rebuild or input pass.
    const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }
    /// True when the children (list, order or activity) differ from the last rebuild.
    bool ChildrenChanged() const;
    void MarkForRebuild();

protected:
    LayoutGroup() = default;
    void OnUiEnable() override;
    void OnUiDisable() override;

    virtual void CalculateAlongAxis(Axis axis) = 0;
    void CollectChildren();
    void SetTotals(Axis axis, float min, float preferred, float flexible);
    /// Left (x) or top (y) offset for content of this size (without padding) under the alignment.
    float StartOffset(Axis axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(Axis axis) const;
    /// Places a child at `pos` from the left or top edge, optionally with a size, anchored top-left.
    static void SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size = -1.0f);
    void Changed();

    std::vector<RectTransform*> _rectChildren;

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
    std::vector<const Transform*> _signature;
};

} // namespace engine::ui
