#pragma once
// A flat picture in the object's xy plane, facing -z, drawn blended. Its texture region comes from a
// texture and a rectangle of it in 0..1 texture space; a null texture draws a plain colour. Sliced
// mode keeps the borders (in texture pixels) unscaled and stretches the middle to the set size.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

/// Left, bottom, right and top borders in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class SpriteRenderer : public Renderer {
public:
    RendererKind Kind() const override { return RendererKind::Sprite; }

    const TexturePtr& Texture() const { return _texture; }
    void SetTexture(TexturePtr texture, Rect region = Rect(0, 0, 1, 1));
    Rect Region() const { return _region; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    SpriteDrawMode DrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
    const SpriteBorder& Border() const { return _border; }
    void SetBorder(SpriteBorder border) { _border = border; }
    /// Texture pixels per world unit (default 100).
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) { _pixelsPerUnit = ppu > 0.0f ? ppu : _pixelsPerUnit; }
    /// World size of the picture: the texture region's natural size until a size is set.
    Vector2 Size() const;
    void SetSize(Vector2 size) { _size = size; _sizeSet = true; }

    Bounds LocalBounds() const override;

protected:
    const Shader* DefaultShader() const override { return Shader::Sprite(); }

private:
    TexturePtr _texture;
    Rect _region{0, 0, 1, 1};
    Color _color = Color::White();
    bool _flipX = false, _flipY = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    SpriteBorder _border;
    float _pixelsPerUnit = 100.0f;
    Vector2 _size{1, 1};
    bool _sizeSet = false;
};

} // namespace engine
