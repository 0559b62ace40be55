#include "foundation/FrameRateHud.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

FrameRateHud& FrameRateHud::Create() {
    engine::ui::RectTransform& canvas = engine::ui::RectTransform::Create("HUD");
    canvas.GetGameObject().AddComponent<engine::ui::Canvas>().SetSortingOrder(100);
    canvas.GetGameObject().AddComponent<engine::ui::CanvasScaler>();
    // A dark strip under the line keeps it readable over the pale ground; below the debug button's corner.
    engine::ui::RectTransform& panel = engine::ui::RectTransform::Create("FrameRate", &canvas);
    panel.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    panel.SetPivot({0.0f, 1.0f});
    panel.SetAnchoredPosition({12.0f, -100.0f});
    panel.SetSizeDelta({360.0f, 60.0f});
    auto& strip = panel.GetGameObject().AddComponent<engine::ui::Image>();
    strip.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    strip.SetRaycastTarget(false);  // never swallows a drag that starts on it
    engine::ui::RectTransform& line = engine::ui::RectTransform::Create("Line", &panel);
    line.Stretch();
    line.SetOffsetMin({14.0f, 4.0f});
    line.SetOffsetMax({-14.0f, -4.0f});
    auto& text = line.GetGameObject().AddComponent<engine::ui::Text>();
    text.SetFontSize(40.0f);
    text.SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.9f));
    text.SetRaycastTarget(false);
    text.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    auto& hud = canvas.GetGameObject().AddComponent<FrameRateHud>();
    hud._text = &text;
    return hud;
}

std::string FrameRateHud::Format(int frames, double seconds) {
    if (frames <= 0 || !(seconds > 0.0) || !std::isfinite(seconds)) return "-- FPS";
    char line[64];
    std::snprintf(line, sizeof line, "%.0f FPS %.1f ms", frames / seconds, seconds * 1000.0 / frames);
    return line;
}

void FrameRateHud::Update() {
    ++_frames;
    _elapsed += engine::Time::UnscaledDeltaTime();
    if (!_line.empty() && _elapsed < updateInterval) return;
    _line = Format(_frames, _elapsed);
    if (engine::ui::Text* text = _text.Get()) text->SetText(_line);
    _frames = 0;
    _elapsed = 0.0;
}
