#pragma once
// An ordered set of sprites, looked up by index (rich-text <sprite=N>) or by name.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine::ui {

class SpriteAtlas {
public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::vector<SpritePtr> sprites) : _sprites(std::move(sprites)) {}

    int Count() const { return static_cast<int>(_sprites.size()); }
    /// Null when the index is out of range.
    SpritePtr Get(int index) const;
    /// First sprite with that name, or null.
    SpritePtr Find(const std::string& name) const;
    void Add(SpritePtr sprite) { _sprites.push_back(std::move(sprite)); }

private:
    std::vector<SpritePtr> _sprites;
};

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

} // namespace engine::ui
