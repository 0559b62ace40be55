#pragma once
// Builds what the squad gathers with: the resource nodes of every area (from the areas' content), the pools
// of resource models, the movement presets and the storage tuning; and adds the report's "wallet" section.
// Built after the layer table is loaded (nodes sit on the "ResourceNode" layer) and before the first frame
// (the areas collect their nodes then).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/json/JsonSerializer.h"
#include "engine/math/Vector3.h"
#include "world/AreaContent.h"
#include "world/CollectablesContent.h"

namespace engine {
class Transform;
}
class CollectableManager;
class CollectableModelPools;
class CollectableStorageManager;
class EnvironmentManager;
class ResourceProvider;

class ResourcesScene {
public:
    struct Objects {
        CollectableModelPools* pools = nullptr;
        std::vector<engine::Handle<ResourceProvider>> nodes;
    };

    /// With content/collectables.json and the scene's environment and catalogue.
    static Objects Build();
    /// `environment` and `catalogue` may be null (no nodes, or no presets and storage tuning).
    static Objects Build(const CollectablesContent& content, EnvironmentManager* environment, CollectableManager* catalogue,
                         engine::Transform* parent);

    /// One node under `parent` at a world position; `look` may be null (a plain look).
    static ResourceProvider& BuildNode(const AreaResourceNode& record, const ResourceNodeLook* look,
                                       engine::Vector3 worldPosition, engine::Transform* parent);
    /// The template of a type's resource models.
    static engine::Prefab ModelTemplate(const CollectableModelLook& look);
    /// Capacity and increase amounts from the tuning (the base is the stat's base value).
    static void ApplyStorageTuning(CollectableStorageManager& storage, const StorageTuning& tuning);

    /// {"resources": {typeName: amount}, "capacity": n}.
    static engine::OrderedJson WalletReport();
};
