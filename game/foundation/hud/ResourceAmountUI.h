#pragma once
// A resource amount with its icon on a world board (the payment spots' resource lists), scaled for one or two
// columns.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class ResourceAmountUI : public engine::Component {
public:
    engine::Handle<engine::ui::Text> text;
    engine::Handle<engine::ui::Image> iconRenderer;
    float singleColumnScale = 1.0f;
    float twoColumnScale = 0.8f;

    void UpdateUI(const std::string& amount, engine::ui::SpritePtr icon);
    void UpdateUI(const std::string& amount, engine::ui::SpritePtr icon, bool singleColumn);
};
