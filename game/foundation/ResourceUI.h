#pragma once
// A resource counter: the amount of one resource with its icon (an image, or an inline sprite in front of the
// amount) and, for storage-capped resources, a fill bar with a marker at full. The wallet's catalogue entry
// holds the HUD's counter of each type and refreshes it. A counter that hides until its resource is first
// earned on this device remembers that under "<object name>AnyEarned" in the settings store.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "foundation/CollectableType.h"
#include "foundation/ResourceAmountPair.h"

class ResourceUI : public engine::Component {
public:
    CollectableType collectableType = CollectableType::Wood;
    engine::Handle<engine::ui::Text> amountText;
    /// The icon is an inline sprite tag in front of the amount instead of `iconImage`.
    bool useTextAtlasIcon = false;
    engine::Handle<engine::ui::Image> iconImage;
    std::string spriteId;
    engine::Handle<engine::ui::Image> fill;  ///< may be none
    bool hideUntilAnyEarned = false;
    engine::Color fullColor{0.95f, 0.35f, 0.25f, 1.0f};
    engine::Color normalColor{0.35f, 0.8f, 1.0f, 1.0f};
    engine::Handle<engine::GameObject> fullRoot;  ///< may be none
    /// [Units: s] SetAmount(int) counts the shown number to the new amount over this time (0: at once).
    float countDuration = 0.0f;

    /// Shows the amount (counting to it when countDuration is set).
    virtual void SetAmount(int amount);
    /// Writes the text: with useTextAtlasIcon "<sprite=ID>" in front of `amount`.
    void SetAmount(const std::string& amount);
    void SetIcon(engine::ui::SpritePtr sprite);
    /// Icon (or inline sprite id) of the pair's type from the catalogue, then its amount.
    void SetIconAndAmount(const ResourceAmountPair& pair);
    /// Fill of the storage bar (amount / capacity); nothing without a fill.
    virtual void SetFillAmount(float fillAmount);
    void SetColor(engine::Color color);

    /// The amount last asked for (what the count ends on).
    int TargetAmount() const { return _targetAmount; }
    /// The number the text shows now.
    int ShownAmount() const { return _shownAmount; }
    /// The settings key of the hide-until-earned flag.
    std::string AnyEarnedKey() const { return GetGameObject().Name() + "AnyEarned"; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowNumber(int amount);

    engine::Tween _count;
    int _targetAmount = 0;
    int _shownAmount = 0;
    engine::EventToken _gainToken = 0;
    bool _listening = false;
};
