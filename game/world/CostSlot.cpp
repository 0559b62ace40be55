/*
 * Passes a resource's icon, amount, colour and fill to the widgets of one slot. The widgets are
 * held by handles, and a setter whose widget is absent does nothing, so a slot may be built
 * without some of them.
 */
#include "world/CostSlot.h"

#include "engine/core/GameObject.h"
#include "foundation/hud/ResourceIcons.h"

engine::ui::SpritePtr CostSlot::IconFor(CollectableType type) { return ResourceIcons::IconFor(type); }

void CostSlot::SetResource(CollectableType type, const std::string& textSpriteId) {
    // Stored before the icon is looked up, so the id is right even in a slot without an icon.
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
    // The method returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    engine::ui::Text* t = text.Get();
    return t != nullptr ? t->GetText() : none;
}

// A missing catalogue and a missing entry both give an empty sprite id, and the icon is still set.
void CostSlot::SetResource(CollectableType type) {
    CollectableManager* catalogue = CollectableManager::Instance();
    const CollectableData* data = catalogue != nullptr ? catalogue->GetCollectableDataFromType(type) : nullptr;
    SetResource(type, data != nullptr ? data->TextSpriteId : std::string());
}
