/*
 * Parses the screen tuning into a ScreenContent. Values are gathered in a local result while
 * problems are recorded on the readers, and ContentFile::Finish gets both at the end. Each element
 * entry relies on RectTransformSetting to read its flags and its two value sets.
 */
#include "foundation/screen/ScreenContent.h"

#include <set>

#include "foundation/ContentFile.h"

namespace Zubaris::Utilities {

bool ScreenContent::Read(const engine::OrderedJson& json, const std::string& fileName, ScreenContent& out,
                         std::vector<std::string>& errors) {
    engine::ContentReader root(json, fileName);
    ScreenContent result;
    engine::ContentReader fov = root.Child("changeFov");
    const auto angle = engine::ContentLimit::Between(1, 179);
    result.videoRecordingFov = fov.FloatRequired("videoRecordingValue", angle);
    result.ipadFov = fov.FloatRequired("ipadValue", angle);
    result.wideScreenFov = fov.FloatRequired("wideScreenValue", angle);
    result.ultraWideFov = fov.FloatRequired("ultraWideValue", angle);
    fov.RejectUnknownFields();
    result.safeAreaPanels = root.StringList("safeAreaPanels");
    std::set<std::string> ids;
    for (engine::ContentReader& entry : root.Array("elements")) {
        Element element;
        element.id = entry.StringRequired("id");
        // An empty id is kept out of the duplicate test, so several entries without one are not
        // called repeats. A repeated id adds an error, but the entry is read on, so its other
        // mistakes show up in the same pass.
        if (!element.id.empty() && !ids.insert(element.id).second) entry.AddError("id", "\"" + element.id + "\" is listed twice");
        element.settings = RectTransformSetting::ReadSettings(entry, "settings");
        element.toggleTweenerSettings = RectTransformSetting::ReadToggleTweenerSettings(entry, "toggleTweenerSettings");
        element.ipadValues = RectTransformSetting::Values::Read(entry.Child("ipadValues"));
        element.ultraWideValues = RectTransformSetting::Values::Read(entry.Child("ultraWideValues"));
        entry.RejectUnknownFields();
        result.elements.push_back(std::move(element));
    }
    return ContentFile::Finish(root, result, out, errors);
}

} // namespace Zubaris::Utilities
