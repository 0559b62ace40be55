/*
 * Builds the resource side of the scene from loaded content: the pools of flying models, the
 * tuning of the collectable catalogue and its storage, and the resource nodes of the spawned
 * areas. Build does this in that order and returns handles to the nodes and a pointer to the
 * pools. The environment and the catalogue may each be null, which skips their step. BuildNode
 * assembles one node from primitives while activation is deferred. Finally a wallet section is
 * added to the game report.
 */
#include "world/ResourcesScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"
#include "foundation/AutoHealingDamageable.h"
#include "foundation/CollectableManager.h"
#include "foundation/FoundationTypeNames.h"
#include "foundation/GameReport.h"
#include "foundation/ResourceManager.h"
#include "foundation/StatsController.h"
#include "heroes/LayerTable.h"
#include "world/CollectableModelOnly.h"
#include "world/CollectableModelPools.h"
#include "world/CollectableMovementBehavior.h"
#include "world/CollectableStorageManager.h"
#include "world/EnvironmentArea.h"
#include "world/EnvironmentManager.h"
#include "world/ResourceProvider.h"

namespace {

// A primitive scaled to `size` under `parent`, with its centre `lift` above the parent's origin.
engine::GameObject& Shape(engine::PrimitiveType type, const std::string& name, engine::Color color, engine::Vector3 size,
                          float lift, engine::Transform& parent) {
    engine::GameObject& shape = engine::Primitives::Create(type, name, color, &parent);
    shape.GetTransform().SetLocalPosition({0.0f, lift, 0.0f});
    shape.GetTransform().SetLocalScale(size);
    return shape;
}

} // namespace

engine::Prefab ResourcesScene::ModelTemplate(const CollectableModelLook& look) {
    // The look is captured by value because the prefab keeps this function and may run it long
    // after the content it came from is gone.
    return engine::Prefab(FoundationTypeNames::CollectableTypeName(look.type) + "Model", [look](engine::GameObject& root) {
        engine::GameObject& body = engine::Primitives::Create(look.shape, "Body", look.color, &root.GetTransform());
        // Only the body child is scaled, so the root that carries the movement component keeps
        // scale 1 and the look's size is not mixed into it.
        body.GetTransform().SetLocalScale(look.size);
        auto& model = root.AddComponent<CollectableModelOnly>();
        model.collectableType = look.type;
        root.AddComponent<CollectableMovementBehavior>();
    });
}

ResourceProvider& ResourcesScene::BuildNode(const AreaResourceNode& record, const ResourceNodeLook* look,
                                            engine::Vector3 worldPosition, engine::Transform* parent) {
    // A resource type without a look of its own gets the default one, so the node is still built.
    const ResourceNodeLook style = look != nullptr ? *look : ResourceNodeLook{};
    engine::Runtime& runtime = engine::Runtime::Current();
    // The node's parts exist before its components are created (the node counts its pieces then).
    runtime.BeginDeferredActivation();
    engine::GameObject& root = engine::GameObject::Create(record.name, parent);
    // The position and the yaw are set in world space after parenting, so the parent's own
    // placement does not shift or turn the node.
    root.GetTransform().SetPositionAndRotation(worldPosition, engine::Quaternion::Euler(0.0f, record.rotationY, 0.0f));
    const int layer = engine::LayerMask::NameToLayer(LayerTable::ResourceNode);
    // A missing layer is logged and the node is still built, on the layer it was created with.
    if (layer >= 0) root.SetLayer(layer);
    else engine::Log::Error(record.source + ": the layer table has no \"ResourceNode\" layer; heroes will not find the node");

    auto& collider = root.AddComponent<engine::CapsuleCollider>();
    collider.SetRadius(style.colliderRadius);
    // Covers the base, all pieces and the top piece's height. With a base of 0.5, a spacing of
    // 0.4, 3 parts and a piece size of 0.5 this gives 0.5 + 1.2 + 0.5 = 2.2.
    const float height = style.baseSize.y + style.pieceSpacing * static_cast<float>(record.parts) + style.pieceSize.y;
    // A capsule cannot be shorter than its two end caps, so a low node gets twice the radius as
    // its height. The centre then goes at half the final height, which puts the bottom at the
    // node's origin.
    collider.SetHeight(std::max(height, style.colliderRadius * 2.0f));
    collider.SetCenter({0.0f, collider.Height() * 0.5f, 0.0f});

    auto& stats = root.AddComponent<Kelvo::StatsController::StatsController>();
    stats.stats = {Kelvo::StatsController::Stat(Kelvo::StatsController::StatType::MaxHealth, record.maxHealth)};
    auto& health = root.AddComponent<AutoHealingDamageable>();
    health.healCooldown = record.healCooldown;
    health.healSpeed = record.healSpeed;

    engine::Transform& transform = root.GetTransform();
    // The base hangs under the root, outside the shake object and the parts list, so it neither
    // shakes on a hit nor disappears with lost pieces. A look with no base height gets none.
    if (style.baseSize.y > 0.0f)
        Shape(style.baseShape, "Base", style.baseColor, style.baseSize, style.baseSize.y * 0.5f, transform);
    // A separate object holds the pieces so that a shake moves them without moving the root and
    // its collider.
    engine::GameObject& shake = engine::GameObject::Create("Shake", &transform);
    auto& node = root.AddComponent<ResourceProvider>();
    node.collectableType = record.collectableType;
    node.resourceAmount = record.resourceAmount;
    node.shakeTransform.Reset(&shake.GetTransform());
    for (int i = 0; i < record.parts; ++i) {
        // Each piece a little smaller than the one below it; the piece object keeps scale 1 (it regrows to 1).
        engine::GameObject& piece = engine::GameObject::Create("Piece " + std::to_string(i), &shake.GetTransform());
        piece.GetTransform().SetLocalPosition({0.0f, style.baseSize.y + style.pieceSpacing * static_cast<float>(i), 0.0f});
        // Piece 0 has full size, piece 2 gets 0.76 and piece 5 gets 0.4; from piece 6 on, where
        // the formula gives 0.28 or less, the floor of 0.35 applies and keeps the size from
        // reaching zero or turning negative.
        const float shrink = 1.0f - 0.12f * static_cast<float>(i);
        engine::Vector3 size = style.pieceSize * std::max(shrink, 0.35f);
        // The size goes on a child, which leaves the piece object's own scale free for regrowing,
        // and the lift of half the height stands the look on the piece's origin.
        Shape(style.pieceShape, "Look", style.pieceColor, size, size.y * 0.5f, piece.GetTransform());
        // Added from the bottom up. As a piece shows while its index is below the piece count, the
        // top one disappears first and piece 0 stays to the end.
        node.parts.emplace_back(&piece);
    }
    // Activation may resume only now that the stats, health values, shake object and parts are all
    // set. The calls must stay paired, so a return added above would leave activation deferred.
    runtime.EndDeferredActivation();
    return node;
}

void ResourcesScene::ApplyStorageTuning(CollectableStorageManager& storage, const StorageTuning& tuning) {
    storage.collectLimitStat.SetBaseValue(static_cast<float>(tuning.base));
    storage.buildingStorageIncreaseAmount = tuning.perBuilding;
    storage.rewardedStorageIncreaseAmount = tuning.perRewarded;
    storage.rewardedIncreaseCountLimit = tuning.rewardedLimit;
}

ResourcesScene::Objects ResourcesScene::Build() {
    return Build(CollectablesContent::Load(), EnvironmentManager::Instance(), CollectableManager::Instance(), nullptr);
}

ResourcesScene::Objects ResourcesScene::Build(const CollectablesContent& content, EnvironmentManager* environment,
                                              CollectableManager* catalogue, engine::Transform* parent) {
    Objects objects;
    engine::GameObject& poolsObject = engine::GameObject::Create("CollectableModelPools", parent);
    auto& pools = poolsObject.AddComponent<CollectableModelPools>();
    for (const CollectableModelLook& look : content.models) {
        // Each look sets up the pool of its own type, with its poolSize instances made up front
        // and room to grow beyond them. The instances sit under a child object named after the
        // prefab.
        Pool<CollectableModelOnly>& pool = pools.AddPool(look.type);
        pool.prefab = ModelTemplate(look);
        pool.maximumInstances = look.poolSize;
        pool.instantiateAllAtInitialize = true;
        pool.dynamicSize = true;
        pool.root.Reset(&engine::GameObject::Create(pool.prefab.Name() + "Pool", &poolsObject.GetTransform()).GetTransform());
    }
    objects.pools = &pools;

    if (catalogue != nullptr) {
        catalogue->defaultCollectableMovementData = content.defaultMovement;
        catalogue->resourceTakerCollectableMovementData = content.resourceTakerMovement;
        catalogue->redCrystalMovementData = content.redCrystalMovement;
        // The cast yields null for a missing storage manager or one of another kind, and the
        // tuning is then skipped.
        if (auto* storage = dynamic_cast<CollectableStorageManager*>(catalogue->storageManager.Get()))
            ApplyStorageTuning(*storage, content.storage);
    }

    if (environment != nullptr) {
        // Nodes sit on the layer table's "ResourceNode" layer (the heroes' builder normally loaded it already).
        if (engine::LayerMask::NameToLayer(LayerTable::ResourceNode) < 0) LayerTable::Load();
        for (const auto& handle : environment->spawnedAreas) {
            EnvironmentArea* area = handle.Get();
            if (area == nullptr) continue;
            engine::GameObject* root = area->resourcesRoot.Get();
            // Nodes go under the area's resources root, or under the area itself when it has none.
            engine::Transform* under = root != nullptr ? &root->GetTransform() : &area->GetTransform();
            for (const AreaResourceNode& record : area->content.resourceNodes)
                objects.nodes.emplace_back(
                    &BuildNode(record, content.NodeLookOf(record.collectableType), area->WorldPoint(record.position), under));
        }
    }

    // The callback captures nothing from this build and looks up the wallet whenever it runs, so
    // it reports the amounts of that moment and does not depend on the objects built here.
    GameReport::Current().AddSection("wallet", [] { return WalletReport(); });
    return objects;
}

engine::OrderedJson ResourcesScene::WalletReport() {
    engine::OrderedJson report = engine::OrderedJson::object();
    engine::OrderedJson resources = engine::OrderedJson::object();
    // Without a wallet the resources object stays empty but is still written, so the section keeps
    // the same two keys.
    if (ResourceManager* wallet = ResourceManager::Instance())
        for (const auto& [type, amount] : wallet->Resources()) resources[FoundationTypeNames::CollectableTypeName(type)] = amount;
    report["resources"] = std::move(resources);
    // The cast drops any fraction, so a limit of 59.9 is reported as 59.
    report["capacity"] = static_cast<int>(CollectableManager::StorageLimitValue());
    return report;
}
