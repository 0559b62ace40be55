#pragma once
// A set of clips played one after the other (hits, drops, typing ticks). The first round plays them in
// their stored order; every later round, with `shuffle`, in a new shuffled order.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"

namespace Zubaris::Utilities {

class AudioClipList {
public:
    std::vector<engine::AudioClipPtr> clips;
    int clipIndex = 0;  ///< the next clip
    bool shuffle = true;

    /// The next clip (null for an empty list); restarts at the first, reshuffled, once past the last.
    engine::AudioClipPtr GetNextClip();
    /// The next clip in 2D / in 3D at `position`, at a random pitch from 0.85 to 1.15.
    void PlayNext2D(float volume = 1.0f, float delay = 0.0f);
    void PlayNext3D(engine::Vector3 position, float volume = 1.0f, float delay = 0.0f);
};

} // namespace Zubaris::Utilities
