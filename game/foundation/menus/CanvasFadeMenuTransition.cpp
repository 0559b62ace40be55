/*
 * Animates a menu by the alpha of its canvas group, which Initialize finds or adds. ToggleOn
 * prepares the group and leaves the rest to the base class.
 */
#include "foundation/menus/CanvasFadeMenuTransition.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void CanvasFadeMenuTransition::Initialize() {
    engine::ui::CanvasGroup* group = GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) group = &GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    canvasGroup.Reset(group);
}

void CanvasFadeMenuTransition::ToggleOn() {
    // Covers a menu opened before Initialize has run; the next line needs a group.
    if (!canvasGroup) Initialize();
    canvasGroup->SetAlpha(0.0f);
    TweenMenuTransitionBehaviour::ToggleOn();
}

engine::Tween CanvasFadeMenuTransition::TweenFunction(bool flag, float duration) {
    engine::Handle<engine::ui::CanvasGroup> group = canvasGroup;
    // With the group gone there is nothing to fade, so an empty tween is returned.
    if (!group) return {};
    // A closing menu takes no more presses while it fades.
    group->SetInteractable(flag);
    return engine::Tweens::To<float>(
        [group] { return group ? group->Alpha() : 0.0f; },
        [group](float alpha) {
            if (engine::ui::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
        },
        flag ? 1.0f : 0.0f, duration);
}
