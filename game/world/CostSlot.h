#pragma once
// One slot of a pay board: the resource's icon, its amount text and a fill bar (progress mode).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CollectableData.h"
#include "foundation/CollectableManager.h"
#include "foundation/CollectableType.h"

class CostSlot : public engine::Component {
public:
    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::ui::Text> text;
    engine::Handle<engine::ui::Image> fill;  ///< may be none
    /// The inline-sprite id of the slot's resource (its catalogue TextSpriteId).
    std::string spriteId;

    void SetResource(CollectableType type, const std::string& textSpriteId);
    /// The same with the type's catalogue inline-sprite id (empty without a catalogue entry).
    void SetResource(CollectableType type);
    void SetText(const std::string& value);
    void SetColor(engine::Color color);
    void SetFill(float fraction);
    void SetShown(bool shown);
    const std::string& Text() const;
    /// The icon atlas's picture of a resource type (none for an unknown type).
    static engine::ui::SpritePtr IconFor(CollectableType type);
};
