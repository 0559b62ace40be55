#pragma once
// Builds the scene's effect services from their content: the particle pools (one per particle kind), the
// sound service with its sources and placeholder clips, and the pool of floating texts.
#include "engine/core/Prefab.h"
#include "foundation/EffectsContent.h"

namespace engine {
class Transform;
}
namespace Zubaris::Utilities {
class ParticleManager;
class SoundManager;
class FlyingMessageManager;
}

class EffectsBuilder {
public:
    struct Objects {
        Zubaris::Utilities::ParticleManager* particles = nullptr;
        Zubaris::Utilities::SoundManager* sound = nullptr;
        Zubaris::Utilities::FlyingMessageManager* messages = nullptr;
    };

    /// With the content of content/effects.json.
    static Objects Build(engine::Transform* parent = nullptr);
    static Objects Build(const EffectsContent& content, engine::Transform* parent);

    /// The template of one particle kind's effects.
    static engine::Prefab ParticleTemplate(const ParticleTemplateSettings& settings);
    /// The template of a floating text.
    static engine::Prefab MessageTemplate(const FlyingMessageSettings& settings);
};
