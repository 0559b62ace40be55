/*
 * Maps layer numbers to names and back through one table for the whole process, and builds bit
 * masks from names.
 */
#include "engine/core/LayerMask.h"

#include "engine/log/Log.h"

namespace engine {

std::array<std::string, LayerMask::LayerCount>& LayerMask::Names() {
    // Built on first use, so static initializers elsewhere can call in. Slot 3 and those from 6 up
    // start empty.
    static std::array<std::string, LayerCount> names = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return names;
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= LayerCount) {
        Log::Error("Layer index " + std::to_string(layer) + " is outside 0-31");
        return false;
    }
    Names()[static_cast<size_t>(layer)] = name;
    return true;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::NameToLayer(const std::string& name) {
    // Without this, an empty name would match the first unnamed slot, 3 at the start.
    if (name.empty()) return -1;
    // If two layers share a name, the lowest number wins.
    for (int i = 0; i < LayerCount; ++i)
        if (Names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

uint32_t LayerMask::GetMask(std::initializer_list<const char*> names) {
    uint32_t mask = 0;
    for (const char* n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

} // namespace engine
