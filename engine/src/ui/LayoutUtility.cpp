#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float LayoutUtility::Get(const RectTransform& rect, Axis axis, Kind kind, float fallback) {
    float best = fallback;
    int bestPriority = -1000000;
    for (const auto& c : rect.GetGameObject().Components()) {
        if (!c->IsEnabled()) continue;
        auto* element = dynamic_cast<ILayoutElement*>(c.get());
        if (element == nullptr) continue;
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

float LayoutUtility::MinSize(const RectTransform& rect, Axis axis) { return Get(rect, axis, Kind::Min, 0.0f); }

float LayoutUtility::PreferredSize(const RectTransform& rect, Axis axis) {
    return std::max(MinSize(rect, axis), Get(rect, axis, Kind::Preferred, 0.0f));
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, Axis axis) { return Get(rect, axis, Kind::Flexible, 0.0f); }

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const auto* e = rect.GetGameObject().GetComponent<LayoutElement>();
    return e != nullptr && e->IsEnabled() && e->IgnoreLayout();
}

} // namespace engine::ui
