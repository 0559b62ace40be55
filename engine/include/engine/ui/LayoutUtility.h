#pragma once
// Reads the combined layout sizes of an object from all its ILayoutElement components.
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class RectTransform;

class LayoutUtility {
public:
    static float MinSize(const RectTransform& rect, Axis axis);
    /// At least the min size.
    static float PreferredSize(const RectTransform& rect, Axis axis);
    static float FlexibleSize(const RectTransform& rect, Axis axis);
    struct Sizes {
        float min = 0.0f;
        float preferred = 0.0f;  // at least min
        float flexible = 0.0f;
    };
    /// The three sizes in one pass over the components.
    static Sizes GetSizes(const RectTransform& rect, Axis axis);
    /// Whether a LayoutElement on the object asks to be left out of its parent's layout.
    static bool IgnoresLayout(const RectTransform& rect);

private:
    enum class Kind { Min, Preferred, Flexible };
    static float Get(const RectTransform& rect, Axis axis, Kind kind, float fallback);
};

} // namespace engine::ui
