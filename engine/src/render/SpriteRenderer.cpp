/*
 * Works out a sprite's size and its flat local box. An explicitly set size wins; otherwise a 200
 * pixel texture with region width 0.5 at 100 pixels per unit is 1 wide.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::SetTexture(TexturePtr texture, Rect region) {
    _texture = std::move(texture);
    _region = region;
}

Vector2 SpriteRenderer::Size() const {
    if (_sizeSet) return _size;
    if (!_texture) return {1.0f, 1.0f};
    return {float(_texture->Width()) * _region.width / _pixelsPerUnit,
            float(_texture->Height()) * _region.height / _pixelsPerUnit};
}

Bounds SpriteRenderer::LocalBounds() const {
    Vector2 s = Size();
    return Bounds(Vector3::Zero(), Vector3(s.x, s.y, 0.0f));
}

} // namespace engine
