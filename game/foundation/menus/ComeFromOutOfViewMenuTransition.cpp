/*
 * Slides a panel between its resting position and a point one parent size away. Initialize records
 * the resting position, OutOfViewPosition derives the hidden one from it, and TweenFunction moves
 * the panel to either.
 */
#include "foundation/menus/ComeFromOutOfViewMenuTransition.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void ComeFromOutOfViewMenuTransition::Initialize() {
    // Must run while the panel is at rest: whatever position it has now becomes the target of
    // later openings. It is stored before the hidden position is worked out from it.
    if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Find(GetGameObject()))
        _shownPosition = rect->AnchoredPosition();
    _initialized = true;
    // A menu starts closed: its panel waits out of view, and every slide starts where the last one stopped.
    if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Find(GetGameObject()))
        if (!GetGameObject().ActiveSelf()) rect->SetAnchoredPosition(OutOfViewPosition());
}

engine::Vector2 ComeFromOutOfViewMenuTransition::OutOfViewPosition() const {
    // A canvas-sized step: wherever the panel rests, one screen beyond it is out of view.
    engine::Vector2 span{1080.0f, 1920.0f};
    // The fixed span above serves only when there is no parent rect to measure.
    if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Find(GetGameObject()))
        if (engine::ui::RectTransform* parent = rect->ParentRect()) span = parent->Size();
    // Resting at (0, 100) in a 1080 by 1920 parent, Left gives (-1080, 100) and Bottom (0, -1820).
    switch (fromDirection) {
        case Direction::Left: return {_shownPosition.x - span.x, _shownPosition.y};
        case Direction::Right: return {_shownPosition.x + span.x, _shownPosition.y};
        case Direction::Top: return {_shownPosition.x, _shownPosition.y + span.y};
        case Direction::Bottom: break;
    }
    return {_shownPosition.x, _shownPosition.y - span.y};
}

engine::Tween ComeFromOutOfViewMenuTransition::TweenFunction(bool flag, float duration) {
    if (!_initialized) Initialize();
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Find(GetGameObject());
    if (rect == nullptr) return {};
    engine::Handle<engine::ui::RectTransform> panel(rect);
    engine::Vector2 target = flag ? _shownPosition : OutOfViewPosition();
    // Without a duration the panel is placed at once and no tween is made.
    if (duration <= 0.0f) {
        rect->SetAnchoredPosition(target);
        return {};
    }
    return engine::Tweens::To<engine::Vector2>(
               [panel] { return panel ? panel->AnchoredPosition() : engine::Vector2(); },
               [panel](engine::Vector2 v) {
                   if (engine::ui::RectTransform* p = panel.Get()) p->SetAnchoredPosition(v);
               },
               target, duration)
        .SetEase(flag ? engine::Ease::OutCubic : engine::Ease::InCubic);
}
