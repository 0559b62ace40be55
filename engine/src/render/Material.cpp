/*
 * Holds a shader with property values, keywords and a blend mode. Getters fall back to fixed
 * defaults for properties that were never set, so callers need not test for presence.
 */
#include "engine/render/Material.h"

#include "engine/log/Log.h"

namespace engine {

// A null shader becomes Lit, so _shader can be used at once in the body.
Material::Material(const Shader* shader, std::string name)
    : _shader(shader != nullptr ? shader : Shader::Lit()), _name(std::move(name)) {
    if (_shader->TransparentByDefault()) _blend = BlendMode::Transparent;
}

// The copy keeps the source's blend mode instead of asking the shader again, and its name gains a
// suffix.
Material::Material(const Material& other)
    : _shader(other._shader),
      _name(other._name + " (Instance)"),
      _properties(other._properties),
      _keywords(other._keywords),
      _blend(other._blend),
      _renderQueue(other._renderQueue) {}

MaterialPtr Material::Create(const Shader* shader, Color baseColor, std::string name) {
    auto m = std::make_shared<Material>(shader, std::move(name));
    m->SetColor(baseColor);
    return m;
}

void Material::SetShader(const Shader* shader) {
    if (shader == nullptr) {
        Log::Warning("Material '" + _name + "': a null shader was refused");
        return;
    }
    // _blend keeps its value, even if the new shader is transparent by default.
    _shader = shader;
}

Color Material::GetColor(int id) const {
    Color c;
    if (_properties.TryGetColor(id, c)) return c;
    // An unset base colour reads as white, any other unset colour as clear.
    return id == Shader::BaseColorId() ? Color::White() : Color::Clear();
}

float Material::GetFloat(int id) const {
    float f = 0.0f;
    if (_properties.TryGetFloat(id, f)) return f;
    return id == Shader::BrightnessId() ? 1.0f : 0.0f;
}

Vector4 Material::GetVector(int id) const {
    Vector4 v;
    if (_properties.TryGetVector(id, v)) return v;
    return {};
}

TexturePtr Material::GetTexture(int id) const {
    TexturePtr t;
    _properties.TryGetTexture(id, t);
    return t;
}

void Material::EnableKeyword(const std::string& keyword) { _keywords.insert(keyword); }
void Material::DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }

} // namespace engine
