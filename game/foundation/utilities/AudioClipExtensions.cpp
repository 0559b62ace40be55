/*
 * Hands clips on to the scene's SoundManager with volume, delay and pitch unchanged. The manager
 * is looked up on every call, so a sound requested while none exists is dropped, not queued.
 */
#include "foundation/utilities/AudioClipExtensions.h"

#include "foundation/utilities/SoundManager.h"

namespace Zubaris::Utilities {

void AudioClipExtensions::Play2D(const engine::AudioClipPtr& clip, float volume, float delay, float pitch) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2DAudio(clip, volume, delay, pitch, false);
}

void AudioClipExtensions::Play3D(const engine::AudioClipPtr& clip, engine::Vector3 position, float volume, float delay,
                                 float pitch) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->Play3DAudio(clip, position, volume, delay, pitch, true, false);
}

} // namespace Zubaris::Utilities
