/*
 * Reads properties by name through Shader::PropertyToID; an unset colour comes back clear and an
 * unset float as 0.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    Color c = Color::Clear();
    _properties.TryGetColor(Shader::PropertyToID(name), c);
    return c;
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    float f = 0.0f;
    _properties.TryGetFloat(Shader::PropertyToID(name), f);
    return f;
}

} // namespace engine
