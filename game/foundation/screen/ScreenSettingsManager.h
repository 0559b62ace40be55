#pragma once
// Fits the interface to the screen once, on its first frame. On tall phones (width over height below
// 0.55) the listed panels are fitted into the safe area, clear of notches and system bars, and every
// adapted element takes its tall-phone values; on tablets and wider screens (0.65 and up) the elements
// take their tablet values; in between (9:16 phones, the layout's reference) nothing changes.
//
// For the HUD: anything placed under a panel listed in screen.json's "safeAreaPanels" (the "HUD" and
// "Menus" roots) stays inside the safe area; an element that must move or resize on other screens gets a
// RectTransformSetting, either from screen.json's "elements" (found by its object name) or added in code
// before the first frame.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "foundation/screen/RectTransformSetting.h"
#include "foundation/screen/ScreenContent.h"

namespace engine {
class Camera;
}

namespace Zubaris::Utilities {

class ScreenSettingsManager : public engine::Component {
public:
    /// The game scene's adaptation from screen.json: the manager on an object of its own, and a ChangeFov
    /// on the camera (when there is one). Broken content is logged and the layout stays as built.
    static ScreenSettingsManager& Build(engine::Camera* camera);

    /// [Limit: ratio bounds] below: tall phones; from: tablets and wider.
    static constexpr float TallBelow = 0.55f;
    static constexpr float WideFrom = 0.65f;

    /// Every adapted element of the scene, inactive ones included (filled on the first frame).
    std::vector<engine::Handle<RectTransformSetting>> rectTransformsToBeChanged;
    /// The panels fitted into the safe area.
    std::vector<engine::Handle<engine::ui::RectTransform>> rectTransformsToBeSetForNotches;
    /// Kept for the scene's layout; the adaptation does not use it.
    engine::Handle<engine::GameObject> mainCanvas;

    /// Takes the panels and elements of the content: they are looked up by name on the first frame.
    void SetContent(const ScreenContent& content);
    /// Fits every panel of rectTransformsToBeSetForNotches into the current safe area.
    void ApplySafeArea();
    /// What the first frame does (public for a screen that changes shape later).
    void AdaptToScreen();

protected:
    void OnStart() override { AdaptToScreen(); }

private:
    void ResolveContent();

    std::vector<std::string> _panelNames;
    std::vector<ScreenContent::Element> _elements;
};

} // namespace Zubaris::Utilities
