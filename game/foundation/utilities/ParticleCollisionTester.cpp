/*
 * Writes one info log line, tag first and then name, for each particle collision reported.
 */
#include "foundation/utilities/ParticleCollisionTester.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace Zubaris::Utilities {

void ParticleCollisionTester::OnParticleCollision(engine::GameObject& other) {
    engine::Log::Info(other.Tag() + " - " + other.Name());
}

} // namespace Zubaris::Utilities
