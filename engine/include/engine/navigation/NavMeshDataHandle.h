#pragma once
#include <cstdint>

namespace engine {

/// Refers to extra navigation data added beside the live mesh. Zero is no data.
struct NavMeshDataHandle {
    uint32_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const NavMeshDataHandle&) const = default;
};

} // namespace engine
