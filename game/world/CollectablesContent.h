#pragma once
// How gathered resources look and move, read from content/collectables.json: the 3D model of each resource
// type, the look of each type's resource nodes, the three movement presets and the storage tuning.
#include <map>
#include <string>
#include <vector>

#include "engine/json/JsonSerializer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshPrimitives.h"
#include "foundation/CollectableMovementData.h"
#include "foundation/CollectableType.h"

struct CollectableModelLook {
    CollectableType type = CollectableType::Wood;
    engine::PrimitiveType shape = engine::PrimitiveType::Box;
    engine::Vector3 size = engine::Vector3::One() * 0.3f;
    engine::Color color = engine::Color::White();
    int poolSize = 20;  ///< models built up front; the pool grows past it when needed [Limit: >= 1]
};

/// A node is a base (a trunk, a rock) with its pieces stacked on it, `pieceSpacing` apart, each a little smaller.
struct ResourceNodeLook {
    CollectableType type = CollectableType::Wood;
    engine::PrimitiveType baseShape = engine::PrimitiveType::Cylinder;
    engine::Vector3 baseSize{0.4f, 1.0f, 0.4f};
    engine::Color baseColor = engine::Color(0.45f, 0.3f, 0.18f);
    engine::PrimitiveType pieceShape = engine::PrimitiveType::Cone;
    engine::Vector3 pieceSize{1.6f, 0.9f, 1.6f};
    engine::Color pieceColor = engine::Color(0.25f, 0.6f, 0.25f);
    float pieceSpacing = 0.55f;  ///< [Units: m]
    float colliderRadius = 0.7f;  ///< [Units: m] [Limit: > 0]
};

struct StorageTuning {
    int base = 100;           ///< capacity without buildings or rewarded increases [Limit: >= 0]
    int perBuilding = 50;     ///< [Limit: >= 0]
    int perRewarded = 25;     ///< [Limit: >= 0]
    int rewardedLimit = 5;    ///< [Limit: >= 0]
};

struct CollectablesContent {
    std::vector<CollectableModelLook> models;
    std::vector<ResourceNodeLook> nodeLooks;
    CollectableMovementData defaultMovement;
    CollectableMovementData resourceTakerMovement;
    CollectableMovementData redCrystalMovement;
    StorageTuning storage;

    static constexpr const char* DefaultFile = "collectables.json";

    const CollectableModelLook* ModelOf(CollectableType type) const;
    const ResourceNodeLook* NodeLookOf(CollectableType type) const;

    /// Checks the data (every resource type has a model, types known and not twice, sizes positive).
    static bool Read(const engine::OrderedJson& json, const std::string& fileName, CollectablesContent& out,
                     std::vector<std::string>& errors);
    /// Loads the file; a broken one is logged and gives built-in looks for every type.
    static CollectablesContent Load(const std::string& relativePath = DefaultFile);
    /// A plain look for every resource type (used when the file cannot be read).
    static CollectablesContent Defaults();
};
