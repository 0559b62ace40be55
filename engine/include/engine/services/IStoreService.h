#pragma once
// The platform's in-app purchase store, as the game's store adapter sees it: a catalogue of products with
// prices in integer minor units, purchases answered through a listener, purchases the store delivers until
// the game confirms them, and a restore of owned non-consumables. Answers arrive on the main thread.
#include <cstdint>
#include <functional>
#include <string>

namespace engine::services {

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct StoreProduct {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    std::string title;
    bool availableToPurchase = true;
    std::int64_t priceMinorUnits = 0;  ///< the price in the currency's smallest unit (cents)
    std::string currency = "USD";      ///< ISO 4217 code
    std::string priceText;             ///< the localised price as the store shows it
};

/// One paid purchase. The store delivers it again (at every start) until the game confirms its transaction.
struct StorePurchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;  ///< the store's proof of payment, checked by a receipt validator
};

enum class StoreFailureReason { Cancelled, PaymentDeclined, ProductUnavailable, DuplicateTransaction, Unknown };

const char* StoreFailureReasonName(StoreFailureReason reason);

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnStoreInitialized() = 0;
    virtual void OnStoreInitializeFailed(const std::string& reason) = 0;
    /// A paid purchase: new, restored, or delivered again because it was never confirmed.
    virtual void OnStorePurchase(const StorePurchase& purchase) = 0;
    virtual void OnStorePurchaseFailed(const std::string& productId, StoreFailureReason reason,
                                       const std::string& message) = 0;
    /// The payment waits for someone else (a parent's approval, a slow payment method); the purchase is
    /// delivered once it completes, possibly at a later start.
    virtual void OnStorePurchaseDeferred(const std::string& productId) = 0;
};

class IStoreService {
public:
    virtual ~IStoreService() = default;

    /// Connects; the listener hears OnStoreInitialized (then every unconfirmed purchase) or the failure. Once
    /// connected, a new listener hears every unconfirmed purchase again.
    virtual void Initialize(IStoreListener* listener) = 0;
    virtual bool IsInitialized() const = 0;
    /// Null for an unknown id.
    virtual const StoreProduct* FindProduct(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    /// The game has granted and saved the purchase: the store stops delivering it.
    virtual void ConfirmPurchase(const std::string& transactionId) = 0;
    virtual bool SupportsRestore() const = 0;
    /// Delivers every owned non-consumable again, then answers whether the restore ran.
    virtual void RestoreTransactions(std::function<void(bool)> onDone) = 0;
    /// Whether the store issued this receipt (the local stand-in of a server-side check).
    virtual bool VerifyReceipt(const StorePurchase& purchase) const = 0;
};

} // namespace engine::services
