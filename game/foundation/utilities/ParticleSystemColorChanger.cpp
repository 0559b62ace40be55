/*
 * Applies one colour either to a list of particle systems or to a list of materials, as changeType
 * selects, skipping null entries.
 */
#include "foundation/utilities/ParticleSystemColorChanger.h"

#include "engine/particles/ParticleSystem.h"

namespace Zubaris::Utilities {

void ParticleSystemColorChanger::ChangeColor(engine::Color newColor) {
    switch (changeType) {
    case ColorChangeType::ChangeStartColor:
        for (const auto& handle : systems)
            if (engine::ParticleSystem* system = handle.Get()) {
                // Both ends of the start colour are set, so an authored spread between two colours
                // collapses to one.
                system->Main().startColor = newColor;
                system->Main().startColorMax = newColor;
            }
        break;
    case ColorChangeType::ChangeMaterialColor:
        for (const engine::MaterialPtr& material : materials)
            if (material) material->SetColor(baseColorId, newColor);
        break;
    case ColorChangeType::ChangeTexture:
        break;
    }
}

} // namespace Zubaris::Utilities
