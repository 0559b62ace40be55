/*
 * Counts frames and unscaled time in Update and rewrites one text line per interval. The debug
 * panel pulls that line through a callback registered in Create, and OnDestroy removes the entry
 * by its owner.
 */
#include "foundation/FrameRateHud.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/debug/DebugPanel.h"

FrameRateHud& FrameRateHud::Create() {
    auto& hud = engine::GameObject::Create("FrameRate").AddComponent<FrameRateHud>();
    engine::Handle<FrameRateHud> handle(&hud);
    engine::DebugPanel::Get().AddLabel(
        "Performance", DebugLabel,
        [handle] {
            // The callback holds a handle, so a destroyed component shows as null and not as a
            // dangling pointer.
            const FrameRateHud* h = handle.Get();
            return h != nullptr ? h->Line() : std::string("--");
        },
        &hud);
    return hud;
}

std::string FrameRateHud::Format(int frames, double seconds) {
    // The negated comparison also catches NaN. For valid input, 30 frames in 0.5 s give "60 FPS
    // 16.7 ms".
    if (frames <= 0 || !(seconds > 0.0) || !std::isfinite(seconds)) return "-- FPS";
    char line[64];
    std::snprintf(line, sizeof line, "%.0f FPS %.1f ms", frames / seconds, seconds * 1000.0 / frames);
    return line;
}

void FrameRateHud::Update() {
    ++_frames;
    _elapsed += engine::Time::UnscaledDeltaTime();
    // An empty line skips the wait, so the first update already gives a reading.
    if (!_line.empty() && _elapsed < updateInterval) return;
    _line = Format(_frames, _elapsed);
    _frames = 0;
    _elapsed = 0.0;
}

void FrameRateHud::OnDestroy() { engine::DebugPanel::Get().RemoveOwner(this); }
