#pragma once
// The icon atlas's picture of each resource type, as an image sprite and as the index of an inline
// "<sprite=N>" tag of UI texts.
#include "engine/ui/Sprite.h"
#include "foundation/CollectableType.h"

class ResourceIcons {
public:
    /// None for an unknown type.
    static engine::ui::SpritePtr IconFor(CollectableType type);
    /// -1 for an unknown type.
    static int SpriteIndexFor(CollectableType type);
};
