#pragma once
// Children in a row or a column, `spacing` apart. With childControlWidth/Height the group sets the
// children's sizes from their min/preferred/flexible sizes; otherwise children keep their sizes.
// childForceExpand makes every child flexible (at least 1), so the children share the free space
// (sized when the group controls the size, spread out otherwise).
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    bool ChildForceExpandWidth() const { return _forceExpand[0]; }
    bool ChildForceExpandHeight() const { return _forceExpand[1]; }
    void SetChildForceExpandWidth(bool on);
    void SetChildForceExpandHeight(bool on);
    bool ChildControlWidth() const { return _controlSize[0]; }
    bool ChildControlHeight() const { return _controlSize[1]; }
    void SetChildControlWidth(bool on);
    void SetChildControlHeight(bool on);
    bool ReverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool on);

    void SetLayoutHorizontal() override { SetChildrenAlongAxis(Axis::Horizontal); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(Axis::Vertical); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : _isVertical(isVertical) {}
    void CalculateAlongAxis(Axis axis) override;

private:
    void SetChildrenAlongAxis(Axis axis);
    void ChildSizes(RectTransform& child, Axis axis, float& min, float& preferred, float& flexible) const;

    bool _isVertical;
    float _spacing = 0.0f;
    bool _forceExpand[2] = {true, true};
    bool _controlSize[2] = {true, true};
    bool _reverse = false;
};

} // namespace engine::ui
