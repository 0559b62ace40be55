/*
 * Maps a resource type to its atlas icon through one table indexed by the enum's value, so the
 * image sprite and the text sprite index agree.
 */
#include "foundation/hud/ResourceIcons.h"

#include <iterator>

#include "engine/ui/IconAtlas.h"

int ResourceIcons::SpriteIndexFor(CollectableType type) {
    // In resource type order.
    static constexpr engine::ui::IconId icons[] = {engine::ui::IconId::Wood, engine::ui::IconId::Crystal,
                                                   engine::ui::IconId::Meat, engine::ui::IconId::Coin,
                                                   engine::ui::IconId::Gem, engine::ui::IconId::RedCrystal};
    // A negative value becomes a huge size_t and fails the same bound check as one that is too
    // large; 6 is the first value refused.
    auto index = static_cast<size_t>(type);
    if (index >= std::size(icons)) return -1;
    return static_cast<int>(icons[index]);
}

engine::ui::SpritePtr ResourceIcons::IconFor(CollectableType type) {
    int index = SpriteIndexFor(type);
    return index < 0 ? nullptr : engine::ui::IconAtlas::Shared()->Get(index);
}
