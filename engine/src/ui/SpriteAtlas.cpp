/*
 * Finds sprites by index or by exact name; a miss gives null, and the first of several equal names
 * wins.
 */
#include "engine/ui/SpriteAtlas.h"

namespace engine::ui {

SpritePtr SpriteAtlas::Get(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return _sprites[static_cast<size_t>(index)];
}

SpritePtr SpriteAtlas::Find(const std::string& name) const {
    for (const SpritePtr& s : _sprites) {
        if (s && s->Name() == name) return s;
    }
    return nullptr;
}

} // namespace engine::ui
