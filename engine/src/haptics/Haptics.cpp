/*
 * Logs haptic presets with their frame and unscaled time in a queue of bounded length.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

Haptics& Haptics::Get() { return Runtime::Current().GetSystem<Haptics>(); }

void Haptics::Record(HapticPreset preset) {
    _played.push_back({preset, Time::FrameCount(), Time::UnscaledTime()});
    // The oldest record makes room, so Count covers just the records still held, while _total goes
    // on counting.
    if (_played.size() > MaxRecords) _played.pop_front();
    ++_total;
}

int Haptics::Count(HapticPreset preset) const {
    return static_cast<int>(
        std::count_if(_played.begin(), _played.end(), [preset](const HapticRecord& r) { return r.preset == preset; }));
}

} // namespace engine
