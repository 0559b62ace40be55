#pragma once
// What to change on one UI element on tablets (ipadValues) and on tall phones (ultraWideValues): its
// anchored position, its scale and its width and height, as the flags in `settings` say. The screen
// settings manager picks the set once, on its first frame.
#include <cstdint>
#include <string>

#include "engine/content/ContentReader.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Zubaris::Utilities {

class RectTransformSetting : public engine::Component {
public:
    /// Bit flags of `settings`.
    enum class Settings : uint32_t {
        None = 0,
        ChangeAnchorPosition = 1,
        ChangeScale = 2,
        ChangeHorizontalSize = 4,
        ChangeVerticalSize = 8,
        Everything = 255,
    };
    /// Bit flags of `toggleTweenerSettings`.
    enum class ToggleTweenerSettings : uint32_t { None = 0, AffectTargetPos = 1, AffectDefaultPos = 2 };

    struct Values {
        /// Leave the element as it is.
        bool useDefaults = false;
        engine::Vector2 newAnchorPosition;
        engine::Vector3 newScale = engine::Vector3::One();
        /// [Units: reference pixels] [Limit: >= 0]
        float horizontalSize = 0.0f;
        float verticalSize = 0.0f;

        /// {useDefaults, anchoredPosition [x, y], scale [x, y, z], width, height}; missing fields keep defaults.
        static Values Read(engine::ContentReader reader);
    };

    uint32_t settings = 0;
    uint32_t toggleTweenerSettings = 0;
    /// For tablets and other wide screens.
    Values ipadValues;
    /// For tall phones.
    Values ultraWideValues;

    /// Flags from content: a list of names ("ChangeAnchorPosition", ..., "Everything"); unknown names are errors.
    static uint32_t ReadSettings(engine::ContentReader& reader, const char* field);
    static uint32_t ReadToggleTweenerSettings(engine::ContentReader& reader, const char* field);

    /// Applies `newValues` to the element's RectTransform (nothing with useDefaults or without one).
    void ChangeTo(const Values& newValues);
    void ChangeToUltraWide() { ChangeTo(ultraWideValues); }
    void ChangeToIpad() { ChangeTo(ipadValues); }

private:
    bool Has(Settings flag) const { return (settings & static_cast<uint32_t>(flag)) != 0; }
    bool Has(ToggleTweenerSettings flag) const { return (toggleTweenerSettings & static_cast<uint32_t>(flag)) != 0; }
};

} // namespace Zubaris::Utilities
