/*
 * Keeps the highlighted category and the scroll position of the shop column in step. A click
 * scrolls the column to the section and highlights its button, while Update compares the scroll
 * position with the section heads each frame and moves the highlight by one category when a limit
 * is crossed. Both go through SetButton, which owns the current index. Positions are read live, so
 * sections may move when the shop is laid out again.
 */
#include "monetization/shop/IAPCategoryController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"

void IAPCategoryController::OnCreate() {
    // Only buttons already in the list at this point get a click handler, and each handler keeps
    // its index, so the list must not be reordered afterwards.
    for (size_t i = 0; i < categoryButtons.size(); ++i)
        if (engine::ui::Button* b = categoryButtons[i].button.Get())
            b->OnClick().Subscribe(*this, [this, i] { ButtonClicked(static_cast<int>(i)); });
}

void IAPCategoryController::OnEnable() {
    for (CategoryButton& b : categoryButtons) Animate(b, false);
    if (!categoryButtons.empty()) Animate(categoryButtons[0], true);
    _currentRectId = 0;
}

void IAPCategoryController::Animate(CategoryButton& button, bool active) {
    if (engine::ui::Image* on = button.activeButton.Get()) on->SetEnabled(active);
    if (engine::ui::Image* off = button.inactiveButton.Get()) off->SetEnabled(!active);
    button.sequence.Kill();
    engine::ui::Button* b = button.button.Get();
    engine::ui::RectTransform* rect = b != nullptr ? engine::ui::RectTransform::Find(b->GetGameObject()) : nullptr;
    if (rect == nullptr) return;
    // Each change starts from normal size, so a button switched off while growing does not stay
    // enlarged.
    rect->SetLocalScale(engine::Vector3::One());
    if (!active) return;
    engine::Handle<engine::ui::RectTransform> handle(rect);
    // The tween can outlast the button, so every step goes through the handle.
    const auto setScale = [handle](float s) {
        if (engine::ui::RectTransform* r = handle.Get()) r->SetLocalScale(engine::Vector3(s, s, s));
    };
    // Up to 1.2 and back over 0.2 s of real time.
    button.sequence = engine::Tweens::To<float>([handle] { return handle ? handle->LocalScale().x : 1.0f; }, setScale,
                                                1.2f, 0.1f)
                          .SetUpdate(true)
                          .OnComplete([handle, setScale] {
                              if (!handle) return;
                              engine::Tweens::To<float>([handle] { return handle ? handle->LocalScale().x : 1.0f; },
                                                        setScale, 1.0f, 0.1f)
                                  .SetUpdate(true);
                          });
}

void IAPCategoryController::SetButton(int index) {
    if (index < 0 || index >= static_cast<int>(categoryButtons.size())) return;
    // Choosing the current index again would switch it off and on and replay the pulse;
    // ButtonClicked avoids that by comparing first.
    if (_currentRectId >= 0 && _currentRectId < static_cast<int>(categoryButtons.size()))
        Animate(categoryButtons[_currentRectId], false);
    Animate(categoryButtons[index], true);
    _currentRectId = index;
}

// Sections hang below the column's top, so the value is zero or negative. A missing head counts as
// 0, and the index must be valid.
float IAPCategoryController::Head(int index) const {
    const engine::ui::RectTransform* head = categoryButtons[index].targetHead.Get();
    return head != nullptr ? head->AnchoredPosition().y : 0.0f;
}

void IAPCategoryController::ButtonClicked(int index) {
    if (index < 0 || index >= static_cast<int>(categoryButtons.size())) return;
    if (engine::ui::RectTransform* content = scroll.Get()) {
        engine::Handle<engine::ui::RectTransform> handle(content);
        // A section at -780 is brought to the top by moving the column up to 780.
        const float target = -Head(index);
        engine::Tweens::To<float>([handle] { return handle ? handle->AnchoredPosition().y : 0.0f; },
                                  [handle](float y) {
                                      if (engine::ui::RectTransform* r = handle.Get())
                                          r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                                  },
                                  target, 0.1f)
            .SetUpdate(true);
    }
    if (index != _currentRectId) SetButton(index);
}

void IAPCategoryController::Update() {
    // Two sections at least: the rule compares the current head with the next one.
    const engine::ui::RectTransform* content = scroll.Get();
    const int count = static_cast<int>(categoryButtons.size());
    if (content == nullptr || count < 2) return;
    const float y = content->AnchoredPosition().y;
    if (_currentRectId == 0) {
        // The highlight moves on 50 units before the next section reaches the top: with its head
        // at -780 the limit is 730. The first category has no way back, which keeps the index from
        // going below 0.
        if (y > -50.0f - Head(1)) SetButton(1);
        return;
    }
    if (_currentRectId < count - 1 && y > -50.0f - Head(_currentRectId + 1)) {
        SetButton(_currentRectId + 1);
        return;
    }
    // The same limit works in reverse: scrolling below 730 leaves the section at -780 for the one
    // before it.
    if (y < -50.0f - Head(_currentRectId)) SetButton(_currentRectId - 1);
}
