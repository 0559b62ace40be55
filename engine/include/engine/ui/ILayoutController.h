#pragma once
// Something that sets RectTransform sizes or positions during a layout rebuild: layout groups set
// their children, content-size fitters set their own object. Called top-down, horizontal first.
namespace engine::ui {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    /// Fitters (self controllers) run before groups on the same object.
    virtual bool IsSelfController() const { return false; }
};

} // namespace engine::ui
