#include "foundation/utilities/SkippableWaitForSeconds.h"

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace Zubaris::Utilities {

bool SkippableWaitForSeconds::KeepWaiting() {
    seconds -= engine::Time::DeltaTime();
    if (seconds <= 0.0f) return false;
    bool pointerDown = _pointerDown ? _pointerDown() : PrimaryPointerWentDown();
    if (pointerDown) {
        _isSkipped = true;
        return false;
    }
    return true;
}

bool SkippableWaitForSeconds::PrimaryPointerWentDown() {
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    return events != nullptr && events->PrimaryPointerDownThisFrame();
}

} // namespace Zubaris::Utilities
