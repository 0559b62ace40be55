#pragma once
// A routine wait on scaled game time that a new touch ends early:
//     auto wait = std::make_shared<SkippableWaitForSeconds>(3.0f);
//     co_await engine::WaitCustom(wait);
//     if (wait->IsSkipped()) ...
#include <functional>

#include "engine/core/Routine.h"

namespace Zubaris::Utilities {

class SkippableWaitForSeconds : public engine::CustomWait {
public:
    /// Answers whether the primary pointer (touch or mouse button) went down in this frame.
    using PointerDownSource = std::function<bool()>;

    float seconds = 0.0f;  ///< time left

    explicit SkippableWaitForSeconds(float seconds_) : seconds(seconds_) {}
    SkippableWaitForSeconds(float seconds_, PointerDownSource pointerDown)
        : seconds(seconds_), _pointerDown(std::move(pointerDown)) {}

    /// Whether a touch ended the wait early.
    bool IsSkipped() const { return _isSkipped; }

    /// Asked once per frame: counts the frame's game time down; ends at 0, or early (skipped) when the
    /// pointer went down this frame.
    bool KeepWaiting() override;

    /// The game's pointer query, installed by the touch input at start-up; waits made without their
    /// own source use it (none installed: a wait is never skipped).
    static void SetDefaultPointerDownSource(PointerDownSource source) { DefaultSource() = std::move(source); }

private:
    static PointerDownSource& DefaultSource() {
        static PointerDownSource source;
        return source;
    }

    PointerDownSource _pointerDown;
    bool _isSkipped = false;
};

} // namespace Zubaris::Utilities
