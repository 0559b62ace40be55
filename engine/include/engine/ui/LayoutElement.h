/*
 * Stores optional sizes per axis that layout reads back through the ILayoutElement overrides. The
 * named width and height accessors and those overrides share the same arrays, so both views always
 * agree.
 */
#pragma once
// Overrides the sizes an object reports to layout groups and fitters (values < 0: no override),
// or takes the object out of its parent's layout (ignoreLayout).
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class LayoutElement : public UiBehaviour, public ILayoutElement {
public:
    LayoutElement() = default;

    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool on);
    float MinWidth() const { return _min[0]; }
    float MinHeight() const { return _min[1]; }
    float PreferredWidth() const { return _preferred[0]; }
    float PreferredHeight() const { return _preferred[1]; }
    float FlexibleWidth() const { return _flexible[0]; }
    float FlexibleHeight() const { return _flexible[1]; }
    void SetMinWidth(float v) { Set(_min[0], v); }
    void SetMinHeight(float v) { Set(_min[1], v); }
    void SetPreferredWidth(float v) { Set(_preferred[0], v); }
    void SetPreferredHeight(float v) { Set(_preferred[1], v); }
    void SetFlexibleWidth(float v) { Set(_flexible[0], v); }
    void SetFlexibleHeight(float v) { Set(_flexible[1], v); }

    // Slot 0 is width and slot 1 height, so the cast relies on Axis numbering horizontal 0 and
    // vertical 1.
    float MinSize(Axis axis) const override { return _min[static_cast<int>(axis)]; }
    float PreferredSize(Axis axis) const override { return _preferred[static_cast<int>(axis)]; }
    float FlexibleSize(Axis axis) const override { return _flexible[static_cast<int>(axis)]; }
    // Outranks elements left at the default 0, such as Image: a preferred width of 40 here beats a
    // sprite's 64, while -1 lets the 64 through.
    int LayoutPriority() const override { return 1; }

private:
    void Set(float& field, float value);

    bool _ignoreLayout = false;
    // Starts at -1 because 0 would count as an opinion and override other components.
    float _min[2] = {-1, -1};
    float _preferred[2] = {-1, -1};
    float _flexible[2] = {-1, -1};
};

} // namespace engine::ui
