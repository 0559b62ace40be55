#pragma once
#include "foundation/CollectableType.h"

/// A resource type and an amount: costs, rewards and the saved wallet are lists of these.
struct ResourceAmountPair {
    CollectableType collectableType = CollectableType::Wood;
    int amount = 0;

    ResourceAmountPair() = default;
    ResourceAmountPair(CollectableType collectableType_, int amount_) : collectableType(collectableType_), amount(amount_) {}
    ResourceAmountPair(const ResourceAmountPair&) = default;
    ResourceAmountPair& operator=(const ResourceAmountPair&) = default;
    bool operator==(const ResourceAmountPair&) const = default;
};
