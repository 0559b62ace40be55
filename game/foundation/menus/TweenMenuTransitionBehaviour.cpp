/*
 * Runs at most one tween at a time for showing or hiding the menu's object, replacing the running
 * one whenever the direction changes.
 */
#include "foundation/menus/TweenMenuTransitionBehaviour.h"

#include "engine/core/GameObject.h"

void TweenMenuTransitionBehaviour::StopTween() {
    if (tween.IsActive()) tween.Kill(false);
    tween = engine::Tween();
}

void TweenMenuTransitionBehaviour::ToggleOn() {
    GetGameObject().SetActive(true);
    StopTween();
    tween = TweenFunction(true, openDuration);
    if (tween.IsActive()) tween.SetUpdate(true);
}

void TweenMenuTransitionBehaviour::ToggleOff() {
    StopTween();
    tween = TweenFunction(false, closeDuration);
    engine::Handle<engine::GameObject> object(&GetGameObject());
    // With nothing to animate, no completion callback will come, so the object is hidden at once.
    if (!tween.IsActive()) {
        GetGameObject().SetActive(false);
        return;
    }
    // Reopening kills this tween before it completes, so the callback cannot hide a menu that was
    // just shown.
    tween.SetUpdate(true).OnComplete([object] {
        if (engine::GameObject* o = object.Get()) o->SetActive(false);
    });
}

void TweenMenuTransitionBehaviour::OnDestroy() { StopTween(); }
