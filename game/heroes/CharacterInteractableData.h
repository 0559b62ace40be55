#pragma once
// One kind of auto-targeting candidate: its layers and the colliders of that kind the last check found.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

struct CharacterInteractableData {
    std::uint32_t layerMask = 0;
    /// Held weakly: a candidate destroyed after the check reads as none.
    std::vector<engine::Handle<engine::Collider>> currentInteractableColliders;
};
