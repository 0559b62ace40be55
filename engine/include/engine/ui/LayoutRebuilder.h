#pragma once
// Layout rebuilds. MarkLayoutForRebuild queues the outermost chain of layout groups around an
// object; queued layouts are rebuilt before the next hit test or drawing. ForceRebuildLayoutImmediate
// rebuilds an object's layout and everything below it now: sizes are gathered bottom-up and set
// top-down, first horizontally, then vertically (text heights depend on widths).
#include <vector>

#include "engine/core/Handle.h"

namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Rebuilds every queued layout (the UiSystem calls it).
    static void RebuildPending();
    static bool HasPending();
    /// True while a rebuild is setting sizes (changes then do not queue new rebuilds).
    static bool IsRebuilding() { return _rebuilding > 0; }

private:
    static std::vector<Handle<RectTransform>>& Pending();
    static inline int _rebuilding = 0;
};

} // namespace engine::ui
