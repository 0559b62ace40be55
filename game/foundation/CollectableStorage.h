#pragma once
// What the wallet and the catalogue know of the resource storage: its capacity. The world's storage
// (`CollectableStorageManager`) derives from it and owns the rest.
#include "engine/core/Component.h"
#include "foundation/Stat.h"

class CollectableStorage : public engine::Component {
public:
    /// The storage capacity (a ResourceCollectLimit stat).
    Kelvo::StatsController::Stat collectLimitStat{Kelvo::StatsController::StatType::ResourceCollectLimit, 0.0f};
};
