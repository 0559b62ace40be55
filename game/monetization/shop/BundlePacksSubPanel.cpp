/*
 * Matches the bundle records to the cards, hides bundles already consumed and stacks the visible
 * cards. Enabling the panel fills the cards first and then listens for purchases until it is
 * disabled. A purchase that the save marks as consumed hides its card shortly afterwards through
 * SetBundleDeActive, which lays the panel out again and reports the change through
 * onLayoutChanged.
 */
#include "monetization/shop/BundlePacksSubPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/SaveManager.h"
#include "monetization/IAPProductNames.h"
#include "monetization/IAPShopDataManager.h"
#include "monetization/InAppPurchaseManager.h"
#include "monetization/shop/BundlePackDisplay.h"

void BundlePacksSubPanel::OnEnable() {
    _activeBundles = static_cast<int>(bundlePackDisplays.size());
    BuildCards();
    if (InAppPurchaseManager* manager = InAppPurchaseManager::Instance())
        manager->PurchaseSuccess.Subscribe(*this, [this](IAPInGameProductID id, const std::string&, bool isBundle) {
            if (!isBundle) return;
            BundlePackDisplay* card = CardFor(id);
            const SaveManager* save = SaveManager::Instance();
            // The save must already mark the bundle as consumed when this event arrives; otherwise
            // the card stays until the panel is next enabled.
            if (card == nullptr || save == nullptr || !save->IsBundleConsumed(id)) return;  // consumables stay on sale
            // Disabling the panel does not cancel the delayed call, so it holds handles and checks
            // that both panel and card still exist.
            engine::Handle<BundlePacksSubPanel> self(this);
            engine::Handle<engine::GameObject> object(&card->GetGameObject());
            engine::DelayedCall::After(0.5f, [self, object] {
                if (self && object) self->SetBundleDeActive(*object.Get(), false);
            }, true);
        });
    SetLayoutGroup();
}

void BundlePacksSubPanel::OnDisable() {
    if (InAppPurchaseManager* manager = InAppPurchaseManager::Instance()) manager->PurchaseSuccess.UnsubscribeOwner(this);
}

BundlePackDisplay* BundlePacksSubPanel::CardFor(IAPInGameProductID id) const {
    for (const auto& handle : bundlePackDisplays)
        if (BundlePackDisplay* card = handle.Get(); card != nullptr && card->iapInGameProductID == id) return card;
    return nullptr;
}

void BundlePacksSubPanel::BuildCards() {
    // Cleared before the data check, so missing tables leave no stale card entries.
    productRectDic.clear();
    const IAPShopDataManager* data = IAPShopDataManager::Instance();
    const SaveManager* save = SaveManager::Instance();
    if (data == nullptr) return;
    for (const IAPBundleData& record : data->BundleIAPData()) {
        BundlePackDisplay* card = CardFor(record.iapInGameProductID);
        if (card == nullptr) {
            engine::Log::Error("[BundlePacksSubPanel] no card sells " + IAPProductNames::Name(record.iapInGameProductID));
            continue;
        }
        // Entered before the consumed check, so a card about to be hidden is in the map as well.
        productRectDic[record.iapInGameProductID].Reset(engine::ui::RectTransform::Find(card->GetGameObject()));
        if (save != nullptr && save->IsBundleConsumed(record.iapInGameProductID)) {
            SetBundleDeActive(card->GetGameObject(), false);
        } else {
            card->GetGameObject().SetActive(true);
            card->Init(record);
        }
    }
}

void BundlePacksSubPanel::SetBundleDeActive(engine::GameObject& card, bool isNoAds) {
    if (card.ActiveSelf()) {
        card.SetActive(false);
        --_activeBundles;
    }
    SetLayoutGroup();
    engine::Transform* parent = card.GetTransform().Parent();
    // Cards placed directly under the panel stop here, because hiding their parent would hide the
    // whole section.
    if (parent == nullptr || &parent->GetGameObject() == &GetGameObject()) return;
    bool allRetired = true;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        auto* display = parent->GetChild(i)->GetGameObject().GetComponent<BundlePackDisplay>();
        const SaveManager* save = SaveManager::Instance();
        // Children without a bundle display are ignored. Without a save no bundle counts as
        // consumed, so only isNoAds can then hide the parent.
        if (display != nullptr && (save == nullptr || !save->IsBundleConsumed(display->iapInGameProductID))) allRetired = false;
    }
    if (isNoAds || allRetired) parent->GetGameObject().SetActive(false);
}

void BundlePacksSubPanel::SetLayoutGroup() {
    // Three active bundles give 3 x 550 + 200 = 1850.
    if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Find(GetGameObject()))
        rect->SetSizeDelta({Width, static_cast<float>(_activeBundles) * CardHeight + 200.0f});
    // The cards left, one under the other below the section's head.
    float y = -150.0f;
    for (const auto& handle : bundlePackDisplays) {
        BundlePackDisplay* card = handle.Get();
        if (card == nullptr || !card->GetGameObject().ActiveSelf()) continue;
        if (auto* cardRect = engine::ui::RectTransform::Find(card->GetGameObject())) {
            // Positions are card centres, half a card below the running top edge: the first lies
            // at -150 - 275 = -425, the next at -975. Hidden cards take no space.
            cardRect->SetAnchoredPosition({0.0f, y - CardHeight * 0.5f});
            y -= CardHeight;
        }
    }
    // Called last because the shop's Relayout reads the height set above.
    if (onLayoutChanged) onLayoutChanged();
}
