#pragma once
// Settings the scene's world pieces share: which layers the heroes are on (the interaction areas react
// only to those).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "foundation/Singleton.h"
#include "heroes/LayerTable.h"

class SharedProperties : public Singleton<SharedProperties> {
public:
    /// The heroes' layers (the layer table's hero layer when left unset).
    uint32_t playerLayerMask = 0;

    /// The scene's mask, or the hero layer when the scene has no shared properties.
    static uint32_t PlayerLayerMask() {
        const SharedProperties* shared = Instance();
        if (shared != nullptr && shared->playerLayerMask != 0) return shared->playerLayerMask;
        return engine::LayerMask::Bit(engine::LayerMask::NameToLayer(LayerTable::Hero));
    }
};
