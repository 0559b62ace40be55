#pragma once
// Builds the unit template of each enemy kind from its content and fills the enemy registry with the kinds'
// records and pools.
#include <cstdint>

#include "combat/EnemyContent.h"
#include "engine/core/Prefab.h"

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
    /// The unit template of a kind; its telegraphs look as `look` says.
    static engine::Prefab MakePrefab(const EnemyKindSettings& kind, const Layers& layers, const TelegraphLook& look = {});
    /// Records (sorted), pools, boss kinds, the enemy layer mask and the pool clean-up of `manager`. Pools keep
    /// their units under `poolsParent` (null: new root objects).
    static bool FillRegistry(EnemyManager& manager, const EnemyContent& content, engine::Transform* poolsParent);
};
