/*
 * Forwards clicks on its own object's button to the purchase manager, looked up per click; without
 * one a click does nothing.
 */
#include "monetization/shop/RestorePurchases.h"

#include "engine/core/GameObject.h"
#include "monetization/InAppPurchaseManager.h"

void RestorePurchases::OnCreate() {
    _button.Reset(GetComponent<engine::ui::Button>());
    if (engine::ui::Button* button = _button.Get())
        button->OnClick().Subscribe(*this, [] {
            if (InAppPurchaseManager* manager = InAppPurchaseManager::Instance()) manager->RestorePurchases();
        });
}
