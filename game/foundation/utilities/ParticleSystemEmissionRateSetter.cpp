/*
 * Captures a system's authored rate and later sets fractions of it, so Initialize must run before
 * Set. With an authored rate of 8, Set(0.25) gives 2 and Set(3) gives 8.
 */
#include "foundation/utilities/ParticleSystemEmissionRateSetter.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"

namespace Zubaris::Utilities {

void ParticleSystemEmissionData::Initialize() {
    if (engine::ParticleSystem* system = particleSystem.Get()) {
        // Read before the next line zeroes it; a second Initialize would capture the reduced rate.
        defValue = system->Emission().rateOverDistance;
        system->Emission().rateOverDistance = 0.0f;
    }
}

void ParticleSystemEmissionData::Set(float t) {
    if (engine::ParticleSystem* system = particleSystem.Get())
        system->Emission().rateOverDistance = defValue * std::clamp(t, 0.0f, 1.0f);
}

} // namespace Zubaris::Utilities
