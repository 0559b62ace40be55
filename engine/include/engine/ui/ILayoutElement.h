#pragma once
// What a UI object asks of layout groups and fitters: minimum, preferred and flexible sizes per
// axis in UI units. A negative value means "no opinion". Among several elements on one object the
// highest LayoutPriority with an opinion wins; the largest value wins among equal priorities.
// Layout reads it from UI components only (UiBehaviour subclasses such as Text, Image, LayoutElement
// and layout groups), through the per-object registry kept by RectTransform.
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Called bottom-up before the sizes of an axis are read (horizontal first, then vertical).
    virtual void CalculateLayoutInput(Axis /*axis*/) {}
    virtual float MinSize(Axis axis) const = 0;
    virtual float PreferredSize(Axis axis) const = 0;
    virtual float FlexibleSize(Axis axis) const = 0;
    virtual int LayoutPriority() const { return 0; }
};

} // namespace engine::ui
