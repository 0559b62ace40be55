#pragma once
#include <cstdint>

#include "engine/core/LayerMask.h"

namespace Zubaris::Utilities {

/// Tests and edits of 32-bit layer masks.
class LayerMaskExtensions {
public:
    /// True when bit `layer` (0-31) is set; layers outside that range are never in a mask.
    static constexpr bool HasLayer(uint32_t layerMask, int layer) { return engine::LayerMask::Contains(layerMask, layer); }
    static constexpr uint32_t AddFlag(uint32_t layerMask, uint32_t value) { return layerMask | value; }
    static constexpr uint32_t RemoveFlag(uint32_t layerMask, uint32_t value) { return layerMask & ~value; }
};

} // namespace Zubaris::Utilities
