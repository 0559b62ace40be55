/*
 * Declares the adapter that stands between the purchase manager's provider interface and the
 * store's listener interface. Calls go down through the IIAPProvider overrides, and answers come
 * back through the OnStore overrides and leave as the provider's events. The adapter itself keeps
 * just one flag; everything that must survive it is in StoreConnection.
 */
#pragma once
// The store adapter over the platform store service (reached through StoreConnection, which outlives scene
// reloads). Store callbacks never throw back into the store: a fault
// while handling one is logged and reported as a failure.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/IStoreService.h"
#include "monetization/IIAPProvider.h"

class StoreIAPProvider : public engine::Component, public IIAPProvider, public engine::services::IStoreListener {
public:
    // These texts travel as the message of the failure events as well as into the log.
    static constexpr const char* NotInitializedText = "IAP Provider Not Initialized!";
    static constexpr const char* NotPurchasingText =
        "Not purchasing product, either is not found or is not available for purchase.";
    static constexpr const char* RestoreFailedText = "Something went wrong. Try Again Later!";
    static constexpr const char* RestoreUnsupportedText = "Not supported on this platform.";

    // Static because the answer belongs to the runtime's connection: it can be true before this
    // adapter's own Initialize has run.
    static bool IsInitialized();

    void Initialize(const std::vector<IAPProductIDProductInfoEntry>& products) override;
    void Purchase(const IAPProductIDProductInfoEntry& product) override;
    void RestorePurchases() override;
    void ConfirmPurchase(const engine::services::StorePurchase& purchase) override;
    bool VerifyReceipt(const engine::services::StorePurchase& purchase) const override;
    std::int64_t GetPrice(const IAPProductIDProductInfoEntry& product) const override;
    std::string GetPriceString(const IAPProductIDProductInfoEntry& product) const override;
    std::string GetCurrencyType(const IAPProductIDProductInfoEntry& product) const override;

    void OnStoreInitialized() override;
    void OnStoreInitializeFailed(const std::string& reason) override;
    void OnStorePurchase(const engine::services::StorePurchase& purchase) override;
    void OnStorePurchaseFailed(const std::string& productId, engine::services::StoreFailureReason reason,
                               const std::string& message) override;
    void OnStorePurchaseDeferred(const std::string& productId) override;

protected:
    void OnDestroy() override;

private:
    // Runs an event handler and catches what it throws. With a product id the fault is also raised
    // as a failed purchase; with an empty one it is only logged.
    template <class Action>
    void Guarded(const char* what, const std::string& productId, Action&& action);
    const engine::services::StoreProduct* Product(const IAPProductIDProductInfoEntry& product) const;

    static engine::services::IStoreService* Store();
    // Set once this adapter has registered with the store; OnDestroy unregisters only then.
    bool _listening = false;
};
