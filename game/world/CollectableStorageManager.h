#pragma once
// The storage whose capacity caps gathered resources. Only the capacity stat is declared here, which
// is all the wallet reads; the world's storage work completes this component.
#include "engine/core/Component.h"
#include "foundation/Stat.h"

class CollectableStorageManager : public engine::Component {
public:
    /// The storage capacity (a ResourceCollectLimit stat).
    Kelvo::StatsController::Stat collectLimitStat{Kelvo::StatsController::StatType::ResourceCollectLimit, 0.0f};
};
