#pragma once
// Builds the payables of the world's areas (content: each area file's "payables"): props and buildings
// with their looks, pay pads and boards, their costs' save adapters in the data sets the content names,
// and the report's "unlockables" section.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonSerializer.h"
#include "engine/math/Vector3.h"
#include "world/AreaPayable.h"

class EnvironmentManager;
class PersistentDataBehaviourRoot;
class PersistentDataManager;
class PlayerLevelManager;
class UnlockableProp;
class UnlockScreen;

class UnlockablesScene {
public:
    struct Objects {
        std::vector<engine::Handle<UnlockableProp>> props;  ///< in content order
        std::vector<SaveKey> keys;                          ///< each prop's save key
        std::vector<engine::Handle<PersistentDataBehaviourRoot>> saveSets;
    };

    /// Every payable of every area of `environment`. `data` gets the save sets (none: not saved);
    /// `screen` presents what is paid; `level` gates the buildings (each may be null).
    static Objects Build(EnvironmentManager& environment, PersistentDataManager* data, UnlockScreen* screen,
                         PlayerLevelManager* level);
    /// One payable at `worldPosition` under `parent`, not yet initialised (its save adapter or a test
    /// calls SetNeededResourcesAndInitialize).
    static UnlockableProp& BuildPayable(const AreaPayable& payable, engine::Vector3 worldPosition,
                                        engine::Transform* parent, UnlockScreen* screen, PlayerLevelManager* level);
    /// [{"set", "id", "remaining": {type: amount}, "unlocked"}] in content order.
    static engine::OrderedJson Report(const Objects& objects);
};
