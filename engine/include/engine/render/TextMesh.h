#pragma once
// Text placed in the world (damage numbers, labels over buildings), in the object's xy plane, facing
// -z, drawn blended. UTF-8; "\n" breaks lines. One em is characterSize * fontSize / 10 world units.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class TextAlignment { Left, Center, Right };

class TextMesh : public Renderer {
public:
    RendererKind Kind() const override { return RendererKind::Text; }

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); ++_version; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    int FontSize() const { return _fontSize; }
    /// Pixels per em of the font (1-500; 0 picks 13).
    void SetFontSize(int size);
    float CharacterSize() const { return _characterSize; }
    void SetCharacterSize(float size) { _characterSize = size; ++_version; }
    TextAnchor Anchor() const { return _anchor; }
    void SetAnchor(TextAnchor anchor) { _anchor = anchor; ++_version; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; ++_version; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; ++_version; }

    /// World units per em.
    float EmSize() const { return _characterSize * static_cast<float>(_fontSize) / 10.0f; }
    Bounds LocalBounds() const override;
    /// Changes whenever the layout may change.
    uint64_t LayoutVersion() const { return _version; }

protected:
    const Shader* DefaultShader() const override { return Shader::Text(); }

private:
    std::string _text;
    Color _color = Color::White();
    int _fontSize = 13;
    float _characterSize = 1.0f;
    TextAnchor _anchor = TextAnchor::MiddleCenter;
    TextAlignment _alignment = TextAlignment::Center;
    float _lineSpacing = 1.0f;
    uint64_t _version = 1;
};

} // namespace engine
