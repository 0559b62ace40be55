/*
 * Fills the gem pack cards and wires their buttons each time the panel is enabled. Cards and
 * records are paired by position, prices come from the purchase manager, and a click starts a
 * purchase there.
 */
#include "monetization/shop/GemsIAPSubPanel.h"

#include <algorithm>

#include "monetization/IAPShopDataManager.h"
#include "monetization/InAppPurchaseManager.h"

void GemsIAPSubPanel::OnEnable() {
    productRectDic.clear();
    const IAPShopDataManager* data = IAPShopDataManager::Instance();
    InAppPurchaseManager* purchases = InAppPurchaseManager::Instance();
    if (data == nullptr) return;
    // The shorter list decides, so surplus cards or records are left alone.
    const size_t count = std::min(gemDisplays.size(), data->GemIAPData().size());
    for (size_t i = 0; i < count; ++i) {
        const ShopIAPGemData record = data->GemIAPData()[i];
        const IAPUiDisplay& display = gemDisplays[i];
        MapCard(record.iapInGameProductID, display);
        if (engine::ui::Text* cost = display.costTmp.Get())
            cost->SetText(purchases != nullptr ? purchases->GetPriceString(record.iapInGameProductID) : std::string());
        if (engine::ui::Text* amount = display.countTmp.Get()) amount->SetText(std::to_string(record.gemCount) + " <sprite=5>");
        if (engine::ui::Button* button = display.button.Get()) {
            button->OnClick().Clear();
            // The id is captured by value because the record is a local copy that ends with this
            // loop pass.
            button->OnClick().Subscribe(*this, [id = record.iapInGameProductID] {
                if (InAppPurchaseManager* manager = InAppPurchaseManager::Instance()) manager->Purchase(id);
            });
        }
    }
}
