#pragma once
// Grants everything the purchase manager hands out, whether the shop is open or not: resources (gems and coins
// included) are credited at once, hero cards go to ZezoRaza's saved cards, and the ad removal is set and the
// banner removed. The purchase manager saves after a store purchase's grants; the shop only shows them.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/CollectableType.h"
#include "foundation/IAPInGameProductID.h"

class InAppPurchaseManager;

class PurchaseGrants : public engine::Component {
public:
    /// Listens to the manager's grant events from now on.
    void Listen(InAppPurchaseManager& manager);

    void GrantResource(IAPInGameProductID id, int amount, CollectableType type);
    void GrantHeroCards(IAPInGameProductID id, int amount);
    void GrantNoAds(IAPInGameProductID id);
};
