/*
 * Builds a warning strip on its own canvas and keeps its text in step with the state of the
 * session. Create wires up the objects and leaves the panel hidden; Update then polls at an
 * interval, and Refresh composes the lines and touches the UI only when they differ from those
 * shown.
 */
#include "foundation/SessionNoticeHud.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Time.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

SessionNoticeHud& SessionNoticeHud::Create() {
    engine::ui::RectTransform& canvas = engine::ui::RectTransform::Create("SessionNoticeHud");
    canvas.GetGameObject().AddComponent<engine::ui::Canvas>().SetSortingOrder(101);
    canvas.GetGameObject().AddComponent<engine::ui::CanvasScaler>();
    // Below the frame-rate line, across the top of the screen.
    engine::ui::RectTransform& panel = engine::ui::RectTransform::Create("Notice", &canvas);
    // The anchors span the full width at the top edge, so the size delta is relative in x and
    // absolute in y: the strip is 24 units narrower than the canvas, 12 on each side, and 110
    // high, with its top 170 below the edge.
    panel.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    panel.SetPivot({0.5f, 1.0f});
    panel.SetAnchoredPosition({0.0f, -170.0f});
    panel.SetSizeDelta({-24.0f, 110.0f});
    auto& strip = panel.GetGameObject().AddComponent<engine::ui::Image>();
    strip.SetColor(engine::Color(0.45f, 0.05f, 0.05f, 0.8f));
    strip.SetRaycastTarget(false); // never swallows a drag
    engine::ui::RectTransform& line = engine::ui::RectTransform::Create("Lines", &panel);
    line.Stretch();
    line.SetOffsetMin({18.0f, 6.0f});
    line.SetOffsetMax({-18.0f, -6.0f});
    auto& text = line.GetGameObject().AddComponent<engine::ui::Text>();
    text.SetFontSize(36.0f);
    text.SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    text.SetRaycastTarget(false);
    text.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    // The component sits on the canvas object, not on the panel, so hiding the panel does not stop
    // the Update that must show it again.
    auto& hud = canvas.GetGameObject().AddComponent<SessionNoticeHud>();
    hud._text = &text;
    hud._panel = &panel.GetGameObject();
    panel.GetGameObject().SetActive(false);
    return hud;
}

std::string SessionNoticeHud::Compose(bool cannotSave, int contentProblems) {
    std::string lines;
    if (cannotSave) lines = "Progress cannot be saved this session";
    if (contentProblems > 0) {
        if (!lines.empty()) lines += "\n";
        lines += "Content errors in " + std::to_string(contentProblems) + (contentProblems == 1 ? " file" : " files") +
                 " (see the log)";
    }
    return lines;
}

void SessionNoticeHud::Update() {
    _elapsed += engine::Time::UnscaledDeltaTime();
    // The first update refreshes without waiting; later ones wait until updateInterval has built
    // up in unscaled time, which a changed time scale does not affect.
    if (_refreshed && _elapsed < updateInterval) return;
    _elapsed = 0.0;
    Refresh();
}

void SessionNoticeHud::Refresh() {
    _refreshed = true;
    std::string lines = Compose(engine::SettingsStore::Main().IsReadOnly(),
                                static_cast<int>(engine::ContentLoader::Problems().size()));
    // Before the first notice both strings are empty, so this returns early and the panel stays
    // hidden as Create left it.
    if (lines == _lines) return;
    _lines = std::move(lines);
    if (engine::ui::Text* text = _text.Get()) text->SetText(_lines);
    if (engine::GameObject* panel = _panel.Get()) panel->SetActive(!_lines.empty());
}
