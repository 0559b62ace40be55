#pragma once
// The screen adaptation's tuning (content/screen.json): the camera's field of view by screen band, the
// UI panels fitted into the safe area on tall phones, and the UI elements moved or resized on tall
// phones and on tablets.
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "foundation/screen/RectTransformSetting.h"

namespace Zubaris::Utilities {

struct ScreenContent {
    static constexpr const char* DefaultFile = "screen.json";

    /// One adapted element: the UI object of that name (the first found, inactive ones included).
    struct Element {
        std::string id;
        uint32_t settings = 0;
        uint32_t toggleTweenerSettings = 0;
        RectTransformSetting::Values ipadValues;
        RectTransformSetting::Values ultraWideValues;
    };

    /// [Units: degrees] by band.
    float videoRecordingFov = 40.0f;
    float ipadFov = 50.0f;
    float wideScreenFov = 60.0f;
    float ultraWideFov = 65.0f;
    /// Names of the UI rectangles fitted into the safe area.
    std::vector<std::string> safeAreaPanels;
    std::vector<Element> elements;

    static bool Read(const engine::OrderedJson& json, const std::string& fileName, ScreenContent& out,
                     std::vector<std::string>& errors);
};

} // namespace Zubaris::Utilities
