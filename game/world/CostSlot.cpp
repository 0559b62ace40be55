#include "world/CostSlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/IconAtlas.h"

engine::ui::SpritePtr CostSlot::IconFor(CollectableType type) {
    // In resource type order.
    static constexpr engine::ui::IconId icons[] = {engine::ui::IconId::Wood, engine::ui::IconId::Crystal,
                                                   engine::ui::IconId::Meat, engine::ui::IconId::Coin,
                                                   engine::ui::IconId::Gem, engine::ui::IconId::RedCrystal};
    size_t index = static_cast<size_t>(type);
    if (index >= std::size(icons)) return nullptr;
    return engine::ui::IconAtlas::Shared()->Get(static_cast<int>(icons[index]));
}

void CostSlot::SetResource(CollectableType type, const std::string& textSpriteId) {
    spriteId = textSpriteId;
    if (engine::ui::Image* image = icon.Get()) image->SetSprite(IconFor(type));
}

void CostSlot::SetText(const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

void CostSlot::SetColor(engine::Color color) {
    if (engine::ui::Text* t = text.Get()) t->SetColor(color);
}

void CostSlot::SetFill(float fraction) {
    if (engine::ui::Image* f = fill.Get()) f->SetFillAmount(fraction);
}

void CostSlot::SetShown(bool shown) { GetGameObject().SetActive(shown); }

const std::string& CostSlot::Text() const {
    static const std::string none;
    engine::ui::Text* t = text.Get();
    return t != nullptr ? t->GetText() : none;
}

void CostSlot::SetResource(CollectableType type) {
    CollectableManager* catalogue = CollectableManager::Instance();
    const CollectableData* data = catalogue != nullptr ? catalogue->GetCollectableDataFromType(type) : nullptr;
    SetResource(type, data != nullptr ? data->TextSpriteId : std::string());
}
