#pragma once
// Sizes its own RectTransform to the min or preferred size of what it holds (its layout group or
// text), per axis, keeping the anchors.
#include "engine/ui/ILayoutController.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public UiBehaviour, public ILayoutController {
public:
    ContentSizeFitter() = default;

    FitMode HorizontalFit() const { return _fit[0]; }
    FitMode VerticalFit() const { return _fit[1]; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(Axis::Horizontal); }
    void SetLayoutVertical() override { Fit(Axis::Vertical); }
    bool IsSelfController() const override { return true; }

protected:
    void OnUiEnable() override;
    void OnUiDisable() override;

private:
    void Fit(Axis axis);
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace engine::ui
