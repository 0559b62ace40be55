#pragma once
// Anything in the world bought with resources: a display name and icon (for quests that ask to unlock
// it) and the taker of its cost.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "world/UnlockByResource.h"

class UnlockableProp : public engine::Component {
public:
    std::string propName;
    std::string propIcon;  ///< sprite name in the icon atlas
    engine::Handle<UnlockByResource> unlockByResource;

    virtual const std::string& PropName() const { return propName; }
    virtual const std::string& PropIcon() const { return propIcon; }
};
