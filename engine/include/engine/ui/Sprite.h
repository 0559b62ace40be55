#pragma once
// A rectangle of a texture, in texture pixels from the bottom left, with a name.
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

class Sprite {
public:
    Sprite(TexturePtr texture, engine::Rect pixelRect, std::string name = {});
    /// A sprite covering the whole texture.
    static std::shared_ptr<Sprite> FromTexture(TexturePtr texture, std::string name = {});

    const TexturePtr& Texture() const { return _texture; }
    const engine::Rect& PixelRect() const { return _rect; }
    const std::string& Name() const { return _name; }
    /// Texture coordinates 0..1 of the rectangle.
    Vector2 UvMin() const;
    Vector2 UvMax() const;
    /// Width / height; 1 for an empty rectangle.
    float Aspect() const;

private:
    TexturePtr _texture;
    engine::Rect _rect;
    std::string _name;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace engine::ui
