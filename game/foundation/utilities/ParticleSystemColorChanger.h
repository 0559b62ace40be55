#pragma once
// Recolours a set of particle systems: their start colour, or the "_BaseColor" of their materials.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {
class ParticleSystem;
class ParticleSystemRenderer;
}

namespace Zubaris::Utilities {

class ParticleSystemColorChanger : public engine::Component {
public:
    enum class ColorChangeType : int { ChangeStartColor = 0, ChangeMaterialColor = 1, ChangeTexture = 2 };

    int baseColorId = engine::Shader::PropertyToID("_BaseColor");
    ColorChangeType changeType = ColorChangeType::ChangeStartColor;
    std::vector<engine::Handle<engine::ParticleSystem>> systems;
    std::vector<engine::MaterialPtr> materials;
    /// The renderer whose material the spawner gives textures (ChangeTexture).
    engine::Handle<engine::ParticleSystemRenderer> textureChangeRenderer;

    /// ChangeTexture does nothing here: the spawner sets textures.
    void ChangeColor(engine::Color newColor);
};

} // namespace Zubaris::Utilities
