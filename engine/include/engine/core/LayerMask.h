#pragma once
// Layers 0-31 by name and 32-bit masks of them. The game registers its layer table at start-up.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
public:
    static constexpr int LayerCount = 32;

    /// Names a layer; false (with a log line) for an index outside 0-31.
    static bool SetLayerName(int layer, const std::string& name);
    static std::string LayerToName(int layer);
    /// -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    /// The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<const char*> names);
    static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }
    static constexpr uint32_t Everything = 0xFFFFFFFFu;

private:
    static std::array<std::string, LayerCount>& Names();
};

} // namespace engine
