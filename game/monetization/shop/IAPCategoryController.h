#pragma once
// The shop's category bar: a click scrolls to the category's section, and the section in view is highlighted
// as the player scrolls.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class IAPCategoryController : public engine::Component {
public:
    struct CategoryButton {
        engine::Tween sequence;
        engine::Handle<engine::ui::Button> button;
        engine::Handle<engine::ui::Image> activeButton;
        engine::Handle<engine::ui::Image> inactiveButton;
        engine::Handle<engine::ui::RectTransform> targetHead;
    };

    std::vector<CategoryButton> categoryButtons;
    engine::Handle<engine::ui::RectTransform> scroll;

    void ButtonClicked(int index);
    void SetButton(int index);
    int CurrentRectId() const { return _currentRectId; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    void Animate(CategoryButton& button, bool active);
    float Head(int index) const;

    int _currentRectId = 0;
};
