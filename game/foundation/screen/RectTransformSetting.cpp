/*
 * Reads an element's adaptation from content and applies it to the element's RectTransform. Flag
 * names become bit masks, which decide at apply time which of the values are written. Values for
 * tablets and tall phones share one format and one path through ChangeTo. A new position can also
 * be passed to a sliding element's stored places.
 */
#include "foundation/screen/RectTransformSetting.h"

#include <array>
#include <span>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ContentVectorReader.h"
#include "foundation/screen/IToggleTweenerPositions.h"

namespace Zubaris::Utilities {

namespace {

struct FlagName {
    std::string_view name;
    uint32_t value;
};

// Combines the listed names into one mask: "ChangeScale" and "ChangeVerticalSize" give 2 | 8 = 10.
// An absent field gives 0, so nothing is changed. An unknown name adds an error and no bits, and
// the names after it are still read.
uint32_t ReadFlags(engine::ContentReader& reader, const char* field, std::span<const FlagName> names) {
    if (!reader.Has(field)) {
        reader.String(field, "");  // marks the field as known
        return 0;
    }
    uint32_t flags = 0;
    for (const std::string& text : reader.StringList(field)) {
        bool known = false;
        for (const FlagName& flag : names)
            if (flag.name == text) {
                flags |= flag.value;
                known = true;
            }
        if (!known) reader.AddError(field, "unknown flag \"" + text + "\"");
    }
    return flags;
}

} // namespace

RectTransformSetting::Values RectTransformSetting::Values::Read(engine::ContentReader reader) {
    Values values;
    values.useDefaults = reader.Bool("useDefaults", false);
    // Read through the three-component reader; only x and y are kept.
    engine::Vector3 position = ContentVectorReader::Read(reader, "anchoredPosition", engine::Vector3::Zero());
    values.newAnchorPosition = {position.x, position.y};
    values.newScale = ContentVectorReader::Read(reader, "scale", engine::Vector3::One());
    // A left-out size is 0, not "unchanged": with ChangeHorizontalSize set, a missing width makes
    // the element 0 wide.
    values.horizontalSize = reader.Float("width", 0.0f, engine::ContentLimit::AtLeast(0));
    values.verticalSize = reader.Float("height", 0.0f, engine::ContentLimit::AtLeast(0));
    reader.RejectUnknownFields();
    return values;
}

uint32_t RectTransformSetting::ReadSettings(engine::ContentReader& reader, const char* field) {
    // The numbers must match the Settings enum, because Has tests the mask against it.
    // "Everything" (255) contains the bits 1, 2, 4 and 8, so it turns on all four changes.
    static constexpr std::array<FlagName, 6> names{{{"None", 0},
                                                    {"ChangeAnchorPosition", 1},
                                                    {"ChangeScale", 2},
                                                    {"ChangeHorizontalSize", 4},
                                                    {"ChangeVerticalSize", 8},
                                                    {"Everything", 255}}};
    return ReadFlags(reader, field, names);
}

uint32_t RectTransformSetting::ReadToggleTweenerSettings(engine::ContentReader& reader, const char* field) {
    static constexpr std::array<FlagName, 3> names{
        {{"None", 0}, {"AffectTargetPos", 1}, {"AffectDefaultPos", 2}}};
    return ReadFlags(reader, field, names);
}

void RectTransformSetting::ChangeTo(const Values& newValues) {
    // Comes before the lookup, so a set with useDefaults logs no warning on an object without a
    // RectTransform.
    if (newValues.useDefaults) return;
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) {
        engine::Log::Warning("RectTransformSetting on \"" + Name() + "\": the object is no UI element; nothing changed");
        return;
    }
    if (Has(Settings::ChangeAnchorPosition)) {
        rect->SetAnchoredPosition(newValues.newAnchorPosition);
        // The sliding positions are updated only inside the anchored position branch;
        // toggleTweenerSettings has no effect unless ChangeAnchorPosition is set too.
        if (auto* tweener = GetComponent<IToggleTweenerPositions>()) {
            if (Has(ToggleTweenerSettings::AffectTargetPos)) tweener->SetTargetPos(newValues.newAnchorPosition);
            if (Has(ToggleTweenerSettings::AffectDefaultPos)) tweener->SetDefaultPos(newValues.newAnchorPosition);
        }
    }
    if (Has(Settings::ChangeScale)) rect->SetLocalScale(newValues.newScale);
    if (Has(Settings::ChangeHorizontalSize))
        rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, newValues.horizontalSize);
    if (Has(Settings::ChangeVerticalSize))
        rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, newValues.verticalSize);
}

} // namespace Zubaris::Utilities
