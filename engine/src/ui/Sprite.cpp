/*
 * Describes a pixel rectangle of a texture and converts it to texture coordinates by dividing by
 * the texture size; without a texture the coordinates span 0 to 1.
 */
#include "engine/ui/Sprite.h"

namespace engine::ui {

Sprite::Sprite(TexturePtr texture, engine::Rect pixelRect, std::string name)
    : _texture(std::move(texture)), _rect(pixelRect), _name(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::FromTexture(TexturePtr texture, std::string name) {
    engine::Rect r;
    if (texture) r = engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return std::make_shared<Sprite>(std::move(texture), r, std::move(name));
}

Vector2 Sprite::UvMin() const {
    if (!_texture) return {0, 0};
    // x from 64 to 128 in a 256-pixel texture gives 0.25 here and 0.5 in UvMax.
    return {_rect.xMin() / static_cast<float>(_texture->Width()), _rect.yMin() / static_cast<float>(_texture->Height())};
}

Vector2 Sprite::UvMax() const {
    if (!_texture) return {1, 1};
    return {_rect.xMax() / static_cast<float>(_texture->Width()), _rect.yMax() / static_cast<float>(_texture->Height())};
}

float Sprite::Aspect() const {
    // An empty rectangle counts as square, which avoids a division by zero.
    if (_rect.width <= 0.0f || _rect.height <= 0.0f) return 1.0f;
    return _rect.width / _rect.height;
}

} // namespace engine::ui
