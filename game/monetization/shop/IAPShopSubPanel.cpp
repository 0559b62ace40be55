/*
 * Keeps what the gem-selling panels share: the map from product to card, the payment in gems and
 * the timed warning. A derived panel fills the map through MapCard and calls BuyWithGems from its
 * buy buttons; that call ends either in a grant by the purchase manager or in the warning.
 */
#include "monetization/shop/IAPShopSubPanel.h"

#include "engine/core/GameObject.h"
#include "foundation/ResourceManager.h"
#include "monetization/InAppPurchaseManager.h"

void IAPShopSubPanel::ShowWarningMessage() {
    engine::ui::Text* text = warningText.Get();
    if (text == nullptr) return;
    text->SetText(warningMessage);
    text->GetGameObject().SetActive(true);
    // Restarts the 1.5 seconds: a second refusal at 1.0 s keeps the text up until 2.5 s instead of
    // losing it at 1.5 s.
    _hideWarning.Cancel();
    engine::Handle<engine::ui::Text> handle(text);
    _hideWarning = engine::DelayedCall::After(1.5f, [handle] {
        if (engine::ui::Text* t = handle.Get()) t->GetGameObject().SetActive(false);
    }, true);
}

engine::ui::RectTransform* IAPShopSubPanel::CardOf(IAPInGameProductID id) const {
    auto it = productRectDic.find(id);
    return it != productRectDic.end() ? it->second.Get() : nullptr;
}

void IAPShopSubPanel::MapCard(IAPInGameProductID id, const IAPUiDisplay& display) {
    engine::ui::Button* button = display.button.Get();
    engine::ui::RectTransform* rect = button != nullptr ? engine::ui::RectTransform::Find(button->GetGameObject()) : nullptr;
    // A missing button or rectangle still leaves an entry, holding null, so CardOf answers null
    // for it as for an unmapped product.
    productRectDic[id].Reset(rect != nullptr ? rect->ParentRect() : nullptr);
}

void IAPShopSubPanel::BuyWithGems(IAPInGameProductID id, int gemCost, int amount, CollectableType type) {
    ResourceManager* wallet = ResourceManager::Instance();
    InAppPurchaseManager* purchases = InAppPurchaseManager::Instance();
    // Both managers must exist before gems are taken, or the player could pay without a grant.
    if (wallet == nullptr || purchases == nullptr) return;
    if (wallet->TakeResourceIfAvailable(CollectableType::HardCurrencyGem, gemCost, true) < 0) {
        ShowWarningMessage();
        return;
    }
    purchases->PurchasedResourceWithoutIAP(id, amount, type);
}

void IAPShopSubPanel::ClearListeners(const std::vector<IAPUiDisplay>& displays) {
    for (const IAPUiDisplay& d : displays)
        if (engine::ui::Button* b = d.button.Get()) b->OnClick().Clear();
}
