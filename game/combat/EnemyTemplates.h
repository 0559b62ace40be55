#pragma once
// Builds the unit template of each enemy kind from its content and fills the enemy registry with the kinds'
// records and pools.
#include <cstdint>
#include <memory>

#include "combat/EnemyContent.h"
#include "engine/core/Prefab.h"
#include "foundation/looks/UnitLooks.h"

namespace engine {
class Transform;
}
class EnemyManager;

class EnemyTemplates {
public:
    /// [Units: m] the lowest top of a unit's hit volume.
    static constexpr float MinimumHitHeight = 1.6f;

    /// The layers a kind's unit needs: its own and those its attacks hit (and its projectiles collide with).
    struct Layers {
        int enemyLayer = 0;
        std::uint32_t targetMask = 0;
    };

    /// Resolves the content's layer names; false (logged) when one is not in the layer table.
    static bool ResolveLayers(const EnemyContent& content, Layers& out);
    /// The unit template of a kind; its telegraphs look as `look` says, its body as its silhouette in `looks`
    /// (a plain body without).
    static engine::Prefab MakePrefab(const EnemyKindSettings& kind, const Layers& layers, const TelegraphLook& look = {},
                                     std::shared_ptr<const UnitLooks> looks = nullptr);
    /// Checks each kind's look against the looks: a known silhouette and a hue apart from the heroes'. Each
    /// fault is logged naming the file, the kind and the field; false when there was one.
    static bool CheckLooks(const EnemyContent& content, const UnitLooks& looks);
    /// Records (sorted), pools, boss kinds, the enemy layer mask and the pool clean-up of `manager`. Pools keep
    /// their units under `poolsParent` (null: new root objects).
    static bool FillRegistry(EnemyManager& manager, const EnemyContent& content, engine::Transform* poolsParent);
};
