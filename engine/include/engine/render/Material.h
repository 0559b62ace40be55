#pragma once
// Shader inputs for renderers. A material may be shared by many renderers (changing it changes all
// of them); Renderer::GetMaterial() gives a renderer its own copy. Plain data: headless runs keep the
// values and nothing is drawn.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

/// How a material meets what is already drawn.
enum class BlendMode { Opaque = 0, Transparent = 1, Additive = 2 };

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    explicit Material(const Shader* shader = Shader::Lit(), std::string name = {});
    /// A copy with the same shader, values and keywords (the name gets " (Instance)").
    Material(const Material& other);
    Material& operator=(const Material& other) = default;

    static MaterialPtr Create(const Shader* shader, Color baseColor, std::string name = {});
    /// A fresh copy of another material.
    static MaterialPtr CopyOf(const Material& other) { return std::make_shared<Material>(other); }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const Shader& GetShader() const { return *_shader; }
    /// A null shader is refused (the material keeps its shader).
    void SetShader(const Shader* shader);

    /// "_BaseColor".
    Color GetColor() const { return GetColor(Shader::BaseColorId()); }
    void SetColor(Color color) { SetColor(Shader::BaseColorId(), color); }
    /// "_BaseMap".
    TexturePtr MainTexture() const { return GetTexture(Shader::BaseMapId()); }
    void SetMainTexture(TexturePtr texture) { SetTexture(Shader::BaseMapId(), std::move(texture)); }

    void SetColor(int id, Color value) { _properties.SetColor(id, value); }
    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    /// An unset colour reads as white for "_BaseColor" and transparent black otherwise.
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetFloat(int id, float value) { _properties.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    /// An unset float reads as 1 for "_Brightness" and 0 otherwise.
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetVector(int id, Vector4 value) { _properties.SetVector(id, value); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    void SetTexture(int id, TexturePtr value) { _properties.SetTexture(id, std::move(value)); }
    void SetTexture(std::string_view name, TexturePtr value) { SetTexture(Shader::PropertyToID(name), std::move(value)); }
    TexturePtr GetTexture(int id) const;
    TexturePtr GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const { return _properties.Has(id); }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    const ShaderProperties& Properties() const { return _properties; }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) != 0; }
    const std::set<std::string>& Keywords() const { return _keywords; }

    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode mode) { _blend = mode; }
    /// Drawn in ascending queue order: opaque materials use 2000, blended ones 3000 by default.
    int RenderQueue() const { return _renderQueue >= 0 ? _renderQueue : (_blend == BlendMode::Opaque ? 2000 : 3000); }
    void SetRenderQueue(int queue) { _renderQueue = queue; }

private:
    const Shader* _shader;
    std::string _name;
    ShaderProperties _properties;
    std::set<std::string> _keywords;
    BlendMode _blend = BlendMode::Opaque;
    int _renderQueue = -1;
};

} // namespace engine
