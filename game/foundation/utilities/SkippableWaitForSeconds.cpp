/*
 * Counts a wait down by frame time and asks the pointer only while time is left, so a touch in the
 * frame where time runs out does not count as a skip.
 */
#include "foundation/utilities/SkippableWaitForSeconds.h"

#include "engine/core/Time.h"

namespace Zubaris::Utilities {

bool SkippableWaitForSeconds::KeepWaiting() {
    seconds -= engine::Time::DeltaTime();
    if (seconds <= 0.0f) return false;
    const PointerDownSource& source = _pointerDown ? _pointerDown : DefaultSource();
    if (source && source()) {
        _isSkipped = true;
        return false;
    }
    return true;
}

} // namespace Zubaris::Utilities
