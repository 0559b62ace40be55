/*
 * Writes an amount and its icon into whichever of the text and image still exist, and can also
 * scale the whole object for the column count.
 */
#include "foundation/hud/ResourceAmountUI.h"

#include "engine/core/Transform.h"

void ResourceAmountUI::UpdateUI(const std::string& amount, engine::ui::SpritePtr icon) {
    if (engine::ui::Text* t = text.Get()) t->SetText(amount);
    if (engine::ui::Image* image = iconRenderer.Get()) image->SetSprite(std::move(icon));
}

void ResourceAmountUI::UpdateUI(const std::string& amount, engine::ui::SpritePtr icon, bool singleColumn) {
    UpdateUI(amount, std::move(icon));
    // With the defaults, 1.0 for one column and 0.8 for two.
    float scale = singleColumn ? singleColumnScale : twoColumnScale;
    GetTransform().SetLocalScale({scale, scale, scale});
}
