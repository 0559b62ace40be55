#pragma once
// The monetization subsystem's scene builder. The purchase manager, the ad facade and the services land here as
// their work comes; the rewarded counters are saved in the data sets of the world objects that own them.
#include "foundation/GameSceneRoot.h"

class MonetizationScene {
public:
    struct Objects {};

    static Objects Build(const GameSceneRoot::Objects& foundation);
};
