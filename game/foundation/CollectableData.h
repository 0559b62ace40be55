#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "foundation/CollectableType.h"
#include "foundation/ParticleType.h"
#include "foundation/ResourceUI.h"

/// The catalogue entry of one resource type (content: content/resources.json).
class CollectableData {
public:
    CollectableType collectableType = CollectableType::Wood;
    std::string name;
    /// Id of the type's icon in the inline-sprite set of UI texts.
    std::string TextSpriteId;
    /// Sprite id of the type's icon in the UI atlas.
    std::string icon;
    /// The type's HUD counter; may be none.
    engine::Handle<ResourceUI> ui;
    int startAmount = 0;         ///< amount of a new game [Limit: >= 0]
    int pickupIconShowRate = 1;  ///< read by the pickup code [Limit: >= 1]
    ParticleType particleType = ParticleType::None;
    /// Gathering this type is capped by the storage capacity.
    bool useCollectLimit = false;
    /// Template of the type's 3D pickup model (its pool is built by the pickup code).
    std::string modelOnlyPoolPrefab;
    /// Template of the type's resource-pile model.
    std::string resourcePileModelPrefab;

    /// "<sprite=ID>": the inline tag that shows the type's icon inside a UI text.
    std::string FormattedTextSpriteId() const { return "<sprite=" + TextSpriteId + ">"; }
    /// Shows `amount` on the widget (activating it first); for a capped type also the storage fill.
    void SetUI(int amount) const;
};
