#pragma once
// What the area's nearest-node search needs from a resource node. The node is a component under the
// area's resources root; its ground position is its transform's x and z.
#include "foundation/CollectableType.h"

class IAreaResourceNode {
public:
    virtual ~IAreaResourceNode() = default;
    /// The one resource type the node yields.
    virtual CollectableType NodeCollectableType() const = 0;
    /// The node's health is above 0 (it can be gathered now).
    virtual bool IsNodeAlive() const = 0;
};
