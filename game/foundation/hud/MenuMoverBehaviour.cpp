/*
 * Brings one property of a menu object to a requested state: position, graphic alpha, group alpha
 * or activeness. Execute caches the components on first use, then applies the value at once, after
 * a delay or through a tween, depending on the value's type, its delay and the duration. The
 * pending delay or tween is held in _tweener, which is how a later Execute or Cancel can stop it.
 */
#include "foundation/hud/MenuMoverBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void MenuMoverBehaviour::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _rectTransform.Reset(engine::ui::RectTransform::Find(GetGameObject()));
    // A component the object lacks leaves its handle empty, and SetValue then skips the types that
    // need it.
    _graphic.Reset(GetComponent<engine::ui::Graphic>());
    _canvasGroup.Reset(GetComponent<engine::ui::CanvasGroup>());
}

// Writes the value in one step, with no timing; Execute calls it directly or from a delayed call.
void MenuMoverBehaviour::SetValue(const MenuStateValue& value) {
    switch (value.valueType) {
    case MenuStateValueType::AnchorMovement:
        if (engine::ui::RectTransform* rect = _rectTransform.Get()) rect->SetAnchoredPosition(value.valueVector2);
        break;
    case MenuStateValueType::Fade:
        if (engine::ui::Graphic* graphic = _graphic.Get()) graphic->SetAlpha(value.valueFloat);
        break;
    case MenuStateValueType::CanvasGroupFade:
        if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(value.valueFloat);
        break;
    case MenuStateValueType::ChangeActiveness: GetGameObject().SetActive(value.valueBool); break;
    }
}

void MenuMoverBehaviour::Execute(const MenuStateValue& value, float duration) {
    Initialize();
    _currentValue = value;
    engine::Handle<MenuMoverBehaviour> self(this);
    // Activeness has no in-between values to tween, so this type ignores the duration and uses
    // only the delay.
    if (value.valueType == MenuStateValueType::ChangeActiveness) {
        if (value.delay > 0.0f) {
            if (_tweener.IsActive()) _tweener.Kill();
            // The value is captured by copy, since the caller's reference may be gone when the
            // delay ends.
            _tweener = engine::Tweens::DelayedCall(value.delay, [self, value] {
                if (MenuMoverBehaviour* m = self.Get()) m->SetValue(value);
            }).SetTarget(this);
        } else {
            SetValue(value);
        }
        return;
    }
    // Stops the previous move before a new one starts, so that two tweens never pull the same
    // property in different directions.
    if (_tweener.IsActive()) _tweener.Kill();
    if (duration != 0.0f) {
        engine::Tween tween;
        switch (value.valueType) {
        case MenuStateValueType::AnchorMovement: {
            engine::ui::RectTransform* rect = _rectTransform.Get();
            // Without the component there is nothing to animate, and the activeness is left as it
            // is too.
            if (rect == nullptr) return;
            engine::Handle<engine::ui::RectTransform> r(rect);
            tween = engine::Tweens::To<engine::Vector2>(
                        [r] { return r.Get() != nullptr ? r->AnchoredPosition() : engine::Vector2(); },
                        [r](engine::Vector2 v) {
                            if (engine::ui::RectTransform* t = r.Get()) t->SetAnchoredPosition(v);
                        },
                        value.valueVector2, duration)
                        .SetTarget(rect);
            break;
        }
        case MenuStateValueType::Fade: {
            engine::ui::Graphic* graphic = _graphic.Get();
            if (graphic == nullptr) return;
            engine::Handle<engine::ui::Graphic> g(graphic);
            tween = engine::Tweens::To<float>([g] { return g.Get() != nullptr ? g->Alpha() : 0.0f; },
                                              [g](float a) {
                                                  if (engine::ui::Graphic* t = g.Get()) t->SetAlpha(a);
                                              },
                                              value.valueFloat, duration)
                        .SetTarget(graphic);
            break;
        }
        // Only CanvasGroupFade is expected here: the other two tweened types have their own cases
        // and ChangeActiveness returned earlier.
        default: {
            engine::ui::CanvasGroup* group = _canvasGroup.Get();
            if (group == nullptr) return;
            engine::Handle<engine::ui::CanvasGroup> c(group);
            tween = engine::Tweens::To<float>([c] { return c.Get() != nullptr ? c->Alpha() : 0.0f; },
                                              [c](float a) {
                                                  if (engine::ui::CanvasGroup* t = c.Get()) t->SetAlpha(a);
                                              },
                                              value.valueFloat, duration)
                        .SetTarget(group);
            break;
        }
        }
        tween.SetDelay(value.delay).SetUpdate(true);
        // Switched only when the tween completes, so an object being hidden stays visible while it
        // moves or fades out.
        if (value.affectActiveness)
            tween.OnComplete([self, value] {
                if (MenuMoverBehaviour* m = self.Get()) m->GetGameObject().SetActive(value.valueBool);
            });
        _tweener = tween;
        return;
    }
    // A zero duration means no tween: the value is set in one step, now or after the delay.
    if (value.delay > 0.0f) {
        _tweener = engine::Tweens::DelayedCall(value.delay, [self, value] {
            if (MenuMoverBehaviour* m = self.Get()) m->SetValue(value);
        }).SetTarget(this);
    } else {
        SetValue(value);
    }
    if (value.affectActiveness) GetGameObject().SetActive(value.valueBool);
}

// Stops a delayed change as well as a running tween, since both are kept in _tweener.
void MenuMoverBehaviour::Cancel() {
    if (_tweener.IsActive()) _tweener.Kill();
}
