/*
 * Fills the cards for resource packs bought with gems and wires their buttons each time the panel
 * is enabled. Cards and records are paired by position, and a click goes to BuyWithGems with the
 * record's price, amount and type.
 */
#include "monetization/shop/CollectablesSubPanel.h"

#include <algorithm>

#include "monetization/IAPShopDataManager.h"

void CollectablesSubPanel::OnEnable() {
    productRectDic.clear();
    const IAPShopDataManager* data = IAPShopDataManager::Instance();
    if (data == nullptr) return;
    // The shorter list decides, so surplus cards or records are left alone.
    const size_t count = std::min(collectableDisplays.size(), data->CollectableIAPData().size());
    for (size_t i = 0; i < count; ++i) {
        const ShopIAPCollectableData record = data->CollectableIAPData()[i];
        const IAPUiDisplay& display = collectableDisplays[i];
        MapCard(record.iapInGameProductID, display);
        if (engine::ui::Text* cost = display.costTmp.Get()) cost->SetText(std::to_string(record.collectableCost) + " <sprite=5>");
        if (engine::ui::Text* amount = display.countTmp.Get()) amount->SetText(std::to_string(record.collectableCount));
        if (engine::ui::Button* button = display.button.Get()) {
            button->OnClick().Clear();
            button->OnClick().Subscribe(*this, [this, id = record.iapInGameProductID] {
                // The record is looked up again by id at the click, so the current table values
                // are charged; a record that is gone makes the click do nothing.
                const IAPShopDataManager* tables = IAPShopDataManager::Instance();
                const ShopIAPCollectableData* r = tables != nullptr ? tables->GetCollectableData(id) : nullptr;
                if (r != nullptr) BuyWithGems(id, r->collectableCost, r->collectableCount, r->collectableType);
            });
        }
    }
}
