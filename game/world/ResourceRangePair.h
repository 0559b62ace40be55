#pragma once
// A resource type with a range of amounts to draw from.
#include "foundation/ResourceAmountPair.h"
#include "foundation/utilities/RangeInteger.h"

struct ResourceRangePair {
    CollectableType collectableType = CollectableType::Wood;
    Zubaris::Utilities::RangeInteger range;

    ResourceRangePair() = default;
    ResourceRangePair(CollectableType type, Zubaris::Utilities::RangeInteger amounts) : collectableType(type), range(amounts) {}

    /// The type with an amount of at least min and below max (min for equal ends).
    ResourceAmountPair GetRandomAmount() const { return ResourceAmountPair{collectableType, range.GetRandomInRange()}; }
};
