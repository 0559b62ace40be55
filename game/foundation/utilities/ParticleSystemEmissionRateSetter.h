#pragma once
// Scales the distance-driven emission of a set of particle systems between none and their authored rate
// (a trail that thickens with speed). On the first frame every system starts at none.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class ParticleSystem;
}

namespace Zubaris::Utilities {

struct ParticleSystemEmissionData {
    engine::Handle<engine::ParticleSystem> particleSystem;
    float defValue = 0.0f;  ///< the authored rate-over-distance

    /// Remembers the authored rate and switches the emission off.
    void Initialize();
    /// The authored rate times t, t clamped to [0, 1].
    void Set(float t);
};

class ParticleSystemEmissionRateSetter : public engine::Component {
public:
    std::vector<ParticleSystemEmissionData> particles;

    void Set(float t) {
        for (ParticleSystemEmissionData& data : particles) data.Set(t);
    }

protected:
    void OnStart() override {
        for (ParticleSystemEmissionData& data : particles) data.Initialize();
    }
};

} // namespace Zubaris::Utilities
