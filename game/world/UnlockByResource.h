#pragma once
// A world board paid with resources over time. Only what its save adapter uses is declared here; paying
// resources' own work completes it (as a ResourceTaker).
#include <vector>

#include "engine/core/Component.h"
#include "foundation/ResourceAmountPair.h"

class UnlockByResource : public engine::Component {
public:
    /// Editor setting: the full cost. After initialisation: what is still to be paid (the saved list).
    std::vector<ResourceAmountPair> neededResources;

    virtual void SetNeededResourcesAndInitialize(std::vector<ResourceAmountPair> resources) {
        neededResources = std::move(resources);
        initialized = true;
    }

    bool initialized = false;
};
