#pragma once
// The store adapter, as the purchase manager drives it. A paid purchase comes as PurchaseSuccess and stays
// with the store until the manager has granted and saved it and calls ConfirmPurchase.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/IStoreService.h"
#include "monetization/IAPProductIDProductInfoEntry.h"

class IIAPProvider {
public:
    virtual ~IIAPProvider() = default;

    virtual void Initialize(const std::vector<IAPProductIDProductInfoEntry>& products) = 0;
    virtual void Purchase(const IAPProductIDProductInfoEntry& product) = 0;
    virtual void RestorePurchases() = 0;
    /// The store no longer delivers the purchase of this transaction.
    virtual void ConfirmPurchase(const engine::services::StorePurchase& purchase) = 0;
    /// Whether the store issued the purchase's receipt (the local validator's way to the store).
    virtual bool VerifyReceipt(const engine::services::StorePurchase& purchase) const = 0;
    /// The price in the currency's minor units; 0 while unknown.
    virtual std::int64_t GetPrice(const IAPProductIDProductInfoEntry& product) const = 0;
    /// Empty while unknown.
    virtual std::string GetPriceString(const IAPProductIDProductInfoEntry& product) const = 0;
    virtual std::string GetCurrencyType(const IAPProductIDProductInfoEntry& product) const = 0;

    engine::Event<const engine::services::StorePurchase&> PurchaseSuccess;
    engine::Event<const std::string&, const std::string&> PurchaseFailed;  ///< store id, reason
    engine::Event<const std::string&> PurchaseDeferred;                    ///< store id
    engine::Event<const std::string&> RestoreFailed;                       ///< reason
};
