/*
 * Loads the screen tuning, hands the angles to the camera's ChangeFov, and adapts UI elements to
 * tall and wide screens. Build only stores the names from the content; AdaptToScreen looks them up
 * later, so the UI must exist by then. The lookup puts a RectTransformSetting on each named
 * element, and the pass then gathers these components from the whole scene. The ratio picks the
 * value set to apply; between the two limits the UI stays as it is.
 */
#include "foundation/screen/ScreenSettingsManager.h"

#include <cmath>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "foundation/ContentFile.h"
#include "foundation/screen/ChangeFov.h"
#include "foundation/screen/ScreenRatioSetting.h"

namespace Zubaris::Utilities {

namespace {

// Whole numbers without a fraction, others with up to four significant decimals.
std::string Number(float value) {
    std::ostringstream text;
    // The cast keeps large whole numbers plain, where the stream's six digits would print 2400000
    // as 2.4e+06. The bound keeps the cast in range; infinity and NaN fail the tests and go to the
    // stream.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e9f) text << static_cast<long long>(value);
    else text << value;
    return text.str();
}

engine::ui::RectTransform* FindRect(const std::vector<engine::ui::RectTransform*>& all, const std::string& name) {
    for (engine::ui::RectTransform* rect : all)
        if (rect->GetGameObject().Name() == name) return rect;
    return nullptr;
}

} // namespace

ScreenSettingsManager& ScreenSettingsManager::Build(engine::Camera* camera) {
    ScreenContent content;
    const bool loaded = ContentFile::Load(ScreenContent::DefaultFile, "the screen adaptation", content, &ScreenContent::Read);
    auto& manager = engine::GameObject::Create("ScreenSettingsManager").AddComponent<ScreenSettingsManager>();
    if (loaded) manager.SetContent(content);
    // The angles are assigned even when loading failed, from what content then holds. They must be
    // in place before ChangeFov's first frame, since its OnStart applies them once.
    if (camera != nullptr) {
        ChangeFov* fov = camera->GetComponent<ChangeFov>();
        if (fov == nullptr) fov = &camera->GetGameObject().AddComponent<ChangeFov>();
        fov->videoRecordingValue = content.videoRecordingFov;
        fov->ipadValue = content.ipadFov;
        fov->wideScreenValue = content.wideScreenFov;
        fov->ultraWideValue = content.ultraWideFov;
    }
    return manager;
}

void ScreenSettingsManager::SetContent(const ScreenContent& content) {
    _panelNames = content.safeAreaPanels;
    _elements = content.elements;
}

// Turns the stored names into panel handles and element settings, then clears them, so a second
// call neither searches again nor adds a panel twice. Names that were not found are dropped as
// well: an element created later is missed unless SetContent supplies its name again.
void ScreenSettingsManager::ResolveContent() {
    if (_panelNames.empty() && _elements.empty()) return;
    const std::vector<engine::ui::RectTransform*> all = engine::FindObjectsOfType<engine::ui::RectTransform>(true);
    // A name the scene lacks is no fault of the data: the element may come with a later version of a menu.
    for (const std::string& name : _panelNames) {
        if (engine::ui::RectTransform* rect = FindRect(all, name)) rectTransformsToBeSetForNotches.emplace_back(rect);
        else engine::Log::Info("ScreenSettingsManager: no UI panel \"" + name + "\" to fit into the safe area");
    }
    for (const ScreenContent::Element& element : _elements) {
        engine::ui::RectTransform* rect = FindRect(all, element.id);
        if (rect == nullptr) {
            engine::Log::Info("ScreenSettingsManager: no UI element \"" + element.id + "\" to adapt");
            continue;
        }
        RectTransformSetting* setting = rect->GetComponent<RectTransformSetting>();
        // A setting already on the object is reused and overwritten, so the element does not end
        // up with two competing ones.
        if (setting == nullptr) setting = &rect->GetGameObject().AddComponent<RectTransformSetting>();
        setting->settings = element.settings;
        setting->toggleTweenerSettings = element.toggleTweenerSettings;
        setting->ipadValues = element.ipadValues;
        setting->ultraWideValues = element.ultraWideValues;
    }
    _panelNames.clear();
    _elements.clear();
}

void ScreenSettingsManager::AdaptToScreen() {
    ResolveContent();
    // Gathered anew on each call and after ResolveContent, which may just have added some of these
    // components. Settings that other code placed in the scene are included.
    rectTransformsToBeChanged.clear();
    for (RectTransformSetting* setting : engine::FindObjectsOfType<RectTransformSetting>(true))
        rectTransformsToBeChanged.emplace_back(setting);
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    const float ratio = ScreenRatioSetting::Ratio(width, height);
    engine::Log::Info(std::to_string(width) + " " + std::to_string(height) + " " + Number(ratio));
    if (ratio < TallBelow) {
        // Runs before the value sets, so a panel that is also an adapted element has its new
        // anchors when its position and size are written.
        ApplySafeArea();
        for (const auto& handle : rectTransformsToBeChanged)
            if (RectTransformSetting* setting = handle.Get()) setting->ChangeToUltraWide();
    } else if (ratio >= WideFrom) {
        for (const auto& handle : rectTransformsToBeChanged)
            if (RectTransformSetting* setting = handle.Get()) setting->ChangeToIpad();
    }
}

void ScreenSettingsManager::ApplySafeArea() {
    const engine::Rect area = engine::Screen::SafeArea();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Guards the divisions below against a screen without a size.
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    for (const auto& handle : rectTransformsToBeSetForNotches) {
        engine::ui::RectTransform* rect = handle.Get();
        if (rect == nullptr) continue;
        // Anchors are fractions of the screen. On 1080 by 2400 with a safe area of y = 60 and
        // height 2220, the panel spans from 60 / 2400 = 0.025 to 2280 / 2400 = 0.95 vertically.
        rect->SetAnchorMin({area.x / width, area.y / height});
        rect->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
    }
    engine::Log::Info("New safe area applied to " + GetGameObject().Name() + ": x=" + Number(area.x) + ", y=" +
                      Number(area.y) + ", w=" + Number(area.width) + ", h=" + Number(area.height) +
                      " on full extents w=" + Number(width) + ", h=" + Number(height));
}

} // namespace Zubaris::Utilities
