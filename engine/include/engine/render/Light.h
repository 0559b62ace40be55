#pragma once
// A directional light: it shines along its object's forward axis. The lit shader uses the first
// active one (a default light from above when there is none).
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Light : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity < 0.0f ? 0.0f : intensity; }
    /// The direction the light travels, in world space.
    Vector3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color(1.0f, 0.96f, 0.9f);
    float _intensity = 1.0f;
};

} // namespace engine
