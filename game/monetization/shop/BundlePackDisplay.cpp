/*
 * Fills one bundle card from its record and sends its buy button to the purchase manager. The
 * button is wired each time the card is enabled and cleared when it is disabled, while Init writes
 * the texts separately. The product sold is the card's own id, read at the moment of the click.
 */
#include "monetization/shop/BundlePackDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "monetization/IAPProductNames.h"
#include "monetization/InAppPurchaseManager.h"

void BundlePackDisplay::OnEnable() {
    if (engine::ui::Button* buy = buyBundleButton.Get()) {
        // Cleared first so that enabling the card again does not stack handlers and start several
        // purchases with one click.
        buy->OnClick().Clear();
        buy->OnClick().Subscribe(*this, [this] {
            if (InAppPurchaseManager* manager = InAppPurchaseManager::Instance()) manager->Purchase(iapInGameProductID);
        });
    }
}

void BundlePackDisplay::OnDisable() {
    if (engine::ui::Button* buy = buyBundleButton.Get()) buy->OnClick().Clear();
}

void BundlePackDisplay::Init(const IAPBundleData& record) {
    if (engine::ui::Text* name = bundleName.Get()) name->SetText(record.bundleName);
    if (engine::ui::Text* cost = bundleCost.Get()) {
        InAppPurchaseManager* manager = InAppPurchaseManager::Instance();
        cost->SetText(manager != nullptr ? manager->GetPriceString(record.iapInGameProductID) : std::string());
    }
    for (const BundleOffer& offer : record.bundleOfferTypes) {
        // The no-ads content has no amount, so it needs no label and is no error.
        if (offer.bundleOfferType == BundleOfferType::NoAds) continue;
        BundleTmp* slot = nullptr;
        // Collectables must match in resource type too; other kinds match on the offer type alone.
        // The first match wins, so two contents of the same kind would write to the same label.
        for (BundleTmp& candidate : bundleTmpList)
            if (candidate.bundleOfferType == offer.bundleOfferType &&
                (offer.bundleOfferType != BundleOfferType::Collectable || candidate.collectableType == offer.collectableType)) {
                slot = &candidate;
                break;
            }
        if (slot == nullptr || !slot->collectableCountTmp) {
            engine::Log::Error("[BundlePackDisplay] the card of " + IAPProductNames::Name(record.iapInGameProductID) +
                               " has no label for one of its contents");
            continue;
        }
        slot->collectableCountTmp->SetText(std::to_string(offer.count));
    }
}
