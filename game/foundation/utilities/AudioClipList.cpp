/*
 * Steps through a clip list with a wrapping index and plays each pick through AudioClipExtensions.
 */
#include "foundation/utilities/AudioClipList.h"

#include "engine/random/Random.h"
#include "foundation/utilities/ArrayExtensions.h"
#include "foundation/utilities/AudioClipExtensions.h"

namespace Zubaris::Utilities {

engine::AudioClipPtr AudioClipList::GetNextClip() {
    if (clips.empty()) return nullptr;
    // After the last clip the index rests at the list's size, so the shuffle waits for the next
    // request: with three clips, the fourth call does it.
    if (clipIndex < 0 || clipIndex >= static_cast<int>(clips.size())) {
        clipIndex = 0;
        if (shuffle) ArrayExtensions::Shuffle(clips);
    }
    return clips[static_cast<size_t>(clipIndex++)];
}

void AudioClipList::PlayNext2D(float volume, float delay) {
    AudioClipExtensions::Play2D(GetNextClip(), volume, delay, engine::Random::Range(0.85f, 1.15f));
}

void AudioClipList::PlayNext3D(engine::Vector3 position, float volume, float delay) {
    AudioClipExtensions::Play3D(GetNextClip(), position, volume, delay, engine::Random::Range(0.85f, 1.15f));
}

} // namespace Zubaris::Utilities
