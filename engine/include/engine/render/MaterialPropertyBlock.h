#pragma once
// Per-renderer overrides of material values that leave the shared material untouched (one material
// for a hundred tiles, each with its own tint). A renderer copies the block it is given.
#include <string_view>

#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetColor(int id, Color value) { _properties.SetColor(id, value); }
    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { _properties.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetVector(int id, Vector4 value) { _properties.SetVector(id, value); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    void SetTexture(int id, TexturePtr value) { _properties.SetTexture(id, std::move(value)); }
    void SetTexture(std::string_view name, TexturePtr value) { SetTexture(Shader::PropertyToID(name), std::move(value)); }

    /// Transparent black when unset.
    Color GetColor(std::string_view name) const;
    /// 0 when unset.
    float GetFloat(std::string_view name) const;

    bool IsEmpty() const { return _properties.IsEmpty(); }
    void Clear() { _properties.Clear(); }
    const ShaderProperties& Properties() const { return _properties; }

private:
    ShaderProperties _properties;
};

} // namespace engine
