/*
 * Reads minimum, preferred and flexible sizes from the enabled layout elements of a rectangle. For
 * each kind, the highest priority with a non-negative value wins, and the largest value is taken
 * among equals. GetSizes answers all three kinds in one pass and has to follow the same rules as
 * Get.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A negative value is skipped before priorities are compared, so it cannot hide an element of
// lower priority. If priority 0 says 50 and two elements of priority 1 say 30 and 40, the result
// is 40. The fallback is returned when no element has a value.
float LayoutUtility::Get(const RectTransform& rect, Axis axis, Kind kind, float fallback) {
    float best = fallback;
    // Low enough for ordinary priorities to beat it, so the first value replaces the fallback
    // instead of being compared with it.
    int bestPriority = -1000000;
    for (UiBehaviour* c : rect.UiComponents()) {
        ILayoutElement* element = c->AsLayoutElement();
        if (element == nullptr || !c->IsEnabled()) continue;
        float v = kind == Kind::Min ? element->MinSize(axis)
                  : kind == Kind::Preferred ? element->PreferredSize(axis)
                                            : element->FlexibleSize(axis);
        if (v < 0.0f) continue;  // no opinion
        int p = element->LayoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& rect, Axis axis) {
    Sizes out;
    float best[3] = {0.0f, 0.0f, 0.0f};
    // Priorities are tracked per kind, since an element may give a preferred size and no minimum.
    int priority[3] = {-1000000, -1000000, -1000000};
    for (UiBehaviour* c : rect.UiComponents()) {
        ILayoutElement* element = c->AsLayoutElement();
        if (element == nullptr || !c->IsEnabled()) continue;
        const float values[3] = {element->MinSize(axis), element->PreferredSize(axis), element->FlexibleSize(axis)};
        int p = element->LayoutPriority();
        for (int k = 0; k < 3; ++k) {
            if (values[k] < 0.0f) continue;
            if (p > priority[k]) {
                priority[k] = p;
                best[k] = values[k];
            } else if (p == priority[k]) {
                best[k] = std::max(best[k], values[k]);
            }
        }
    }
    out.min = best[0];
    // Keeps preferred from falling below the minimum, as PreferredSize does: 80 and 50 give 80.
    out.preferred = std::max(best[0], best[1]);
    out.flexible = best[2];
    return out;
}

float LayoutUtility::MinSize(const RectTransform& rect, Axis axis) { return Get(rect, axis, Kind::Min, 0.0f); }

float LayoutUtility::PreferredSize(const RectTransform& rect, Axis axis) {
    return std::max(MinSize(rect, axis), Get(rect, axis, Kind::Preferred, 0.0f));
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, Axis axis) { return Get(rect, axis, Kind::Flexible, 0.0f); }

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (UiBehaviour* c : rect.UiComponents()) {
        // The kind test has to come before the static_cast, which checks nothing itself.
        if (c->Is(UiBehaviour::KindLayoutElement) && c->IsEnabled() && static_cast<LayoutElement*>(c)->IgnoreLayout()) return true;
    }
    return false;
}

} // namespace engine::ui
