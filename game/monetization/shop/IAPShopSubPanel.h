#pragma once
// The base of the shop's four sub-panels: the card rectangles by product (the shop's grant notices start
// there) and the "Not Enough Resources" warning.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CollectableType.h"
#include "foundation/IAPInGameProductID.h"
#include "monetization/shop/IAPUiDisplay.h"

class IAPShopSubPanel : public engine::Component {
public:
    std::map<IAPInGameProductID, engine::Handle<engine::ui::RectTransform>> productRectDic;
    engine::Handle<engine::ui::Text> warningText;
    std::string warningMessage = "Not Enough Resources";

    void ShowWarningMessage();
    /// The card rectangle of a product of this panel, or null.
    engine::ui::RectTransform* CardOf(IAPInGameProductID id) const;

protected:
    /// Maps the product to the card (the button's parent) of `display`.
    void MapCard(IAPInGameProductID id, const IAPUiDisplay& display);
    /// Takes `gemCost` gems and grants `amount` of `type`, or shows the warning when the gems are missing.
    void BuyWithGems(IAPInGameProductID id, int gemCost, int amount, CollectableType type);
    static void ClearListeners(const std::vector<IAPUiDisplay>& displays);

private:
    engine::DelayedCall _hideWarning;
};
