#pragma once
// Plays the next clip of a list where the object hits something on the chosen layers, louder for harder hits.
#include <cstdint>

#include "engine/core/Component.h"
#include "foundation/utilities/AudioClipList.h"

namespace Zubaris::Utilities {

class SoundOnCollide : public engine::Component {
public:
    AudioClipList clips;
    std::uint32_t hitLayerMask = 0;

    /// Volume for a contact impulse: its squared length mapped from [0, 10] onto [0, 1].
    static float VolumeForImpulse(engine::Vector3 impulse);

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

} // namespace Zubaris::Utilities
