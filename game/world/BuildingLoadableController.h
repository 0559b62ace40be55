#pragma once
// Switches a building's heavier objects on while its area is loaded and off while it is away.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/IAreaLoadable.h"

class BuildingLoadableController : public engine::Component, public IAreaLoadable {
public:
    std::vector<engine::Handle<engine::GameObject>> activateOnLoad;

    void LoadableInitialize() override {}
    void OnAreaLoaded() override { SetAll(true); }
    void OnAreaUnloaded() override { SetAll(false); }

private:
    void SetAll(bool on) {
        for (const auto& handle : activateOnLoad)
            if (engine::GameObject* object = handle.Get()) object->SetActive(on);
    }
};
