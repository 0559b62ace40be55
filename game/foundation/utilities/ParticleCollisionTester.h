#pragma once
// A debugging aid: logs what the particles of the system on this object hit ("<tag> - <name>").
#include "engine/core/Component.h"

namespace Zubaris::Utilities {

class ParticleCollisionTester : public engine::Component {
protected:
    void OnParticleCollision(engine::GameObject& other) override;
};

} // namespace Zubaris::Utilities
