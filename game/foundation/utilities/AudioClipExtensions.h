#pragma once
// Shorthands that play a clip through the scene's sound service (nothing when there is none).
#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"

namespace Zubaris::Utilities {

class AudioClipExtensions {
public:
    static void Play2D(const engine::AudioClipPtr& clip, float volume = 1.0f, float delay = 0.0f, float pitch = 1.0f);
    static void Play3D(const engine::AudioClipPtr& clip, engine::Vector3 position, float volume = 1.0f,
                       float delay = 0.0f, float pitch = 1.0f);
};

} // namespace Zubaris::Utilities
