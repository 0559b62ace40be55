#pragma once
// The game's one door to purchases: the product catalogue, the store adapter, and every store result turned
// into typed events. The grants themselves are made by the listeners of ResourcePurchased, HeroCardPurchased
// and NoAdsPurchased (PurchaseGrants, always present; the shop only shows them).
//
// A paid purchase is never lost: its receipt is checked, it waits in a queue while nothing can grant it yet
// (before the save has loaded or without a grant listener), its grant is written to the save together with its
// transaction id, and only then is it confirmed to the store. A purchase the store delivers again (a crash
// between the save and the confirmation) is recognised by its transaction id and only confirmed. A purchase the
// store does not answer frees the shop after purchaseTimeoutSeconds of real time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/services/IStoreService.h"
#include "foundation/CollectableType.h"
#include "foundation/IAPInGameProductID.h"
#include "foundation/Singleton.h"
#include "monetization/IAPProductIDProductInfoEntry.h"

class IIAPProvider;
class IReceiptValidator;

class InAppPurchaseManager : public Singleton<InAppPurchaseManager> {
public:
    /// The settings-store key of the transactions granted and saved but not yet confirmed to the store. It is
    /// written in the same flush as the save record that holds their grants.
    static constexpr const char* GrantedTransactionsKey = "PurchaseTransactionsGranted";
    static constexpr const char* TimedOutText = "The store did not answer in time";
    static constexpr const char* RejectedText = "The purchase could not be verified";
    static constexpr const char* DeferredText = "The purchase is waiting for approval";

    std::vector<IAPProductIDProductInfoEntry> productsAndIds;
    bool delayOnInitialize = false;
    float purchaseTimeoutSeconds = 60.0f;
    /// Whether deliveries can be granted now (default: the game has started, so the save has loaded).
    std::function<bool()> canGrant;

    engine::Event<IAPInGameProductID, const std::string&, bool> PurchaseSuccess;
    engine::Event<IAPInGameProductID> NoAdsPurchased;
    engine::Event<IAPInGameProductID, int, CollectableType> ResourcePurchased;
    engine::Event<IAPInGameProductID, int> HeroCardPurchased;
    engine::Event<IAPInGameProductID, const std::string&> PurchaseFailed;
    engine::Event<IAPInGameProductID, const std::string&> PurchaseStarted;
    engine::Event<const std::string&> RestoreFailed;
    /// The payment waits for approval; the purchase is delivered (and granted) once the store completes it.
    engine::Event<IAPInGameProductID> PurchaseDeferred;

    void Purchase(IAPInGameProductID id);
    void RestorePurchases();
    std::int64_t GetPrice(IAPInGameProductID id) const;
    std::string GetPriceString(IAPInGameProductID id) const;
    std::string GetCurrencyType(IAPInGameProductID id) const;
    const IAPProductIDProductInfoEntry* GetIAPProductInfoEntryByCrossPlatformId(const std::string& id) const;
    const IAPProductIDProductInfoEntry* GetIAPProductInfoEntryByInGameProductId(IAPInGameProductID id) const;
    /// Grants without the store (gem-priced packs, the free and rewarded coins).
    void PurchasedResourceWithoutIAP(IAPInGameProductID id, int amount, CollectableType type);

    /// Fills both lookups from productsAndIds; a repeated id is logged and left out.
    void BuildLookups();
    /// Connects to the adapter on this object (at the first frame, or a second later with delayOnInitialize).
    void Initialize();
    /// Replaces the receipt check (the local store's by default).
    void SetReceiptValidator(std::unique_ptr<IReceiptValidator> validator);

    bool IsBusy() const { return _isBusy; }
    /// Deliveries waiting until they can be granted.
    int PendingCount() const { return static_cast<int>(_queue.size()); }
    /// Grants every queued delivery that can be granted now.
    void FlushQueue();

    InAppPurchaseManager();
    ~InAppPurchaseManager() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnPurchaseSuccess(const engine::services::StorePurchase& purchase);
    void OnPurchaseFailed(const std::string& storeId, const std::string& reason);
    void OnPurchaseDeferred(const std::string& storeId);
    void Deliver(const engine::services::StorePurchase& purchase);
    void Grant(const IAPProductIDProductInfoEntry& entry);
    void ClearBusy();
    bool CanGrant() const;
    std::set<std::string> GrantedTransactions() const;
    void StoreGrantedTransactions(const std::set<std::string>& ids) const;
    void Confirm(const engine::services::StorePurchase& purchase);
    template <class Raise>
    void Safely(const char* what, Raise&& raise);

    std::map<std::string, IAPProductIDProductInfoEntry> _productCrossPlatformIdProductInfoEntries;
    std::map<IAPInGameProductID, IAPProductIDProductInfoEntry> _productInGameIdProductInfoEntries;
    IIAPProvider* _iapProvider = nullptr;
    std::vector<engine::EventToken> _providerTokens;
    std::unique_ptr<IReceiptValidator> _validator;
    bool _isBusy = false;
    IAPInGameProductID _busyProduct = IAPInGameProductID::None;
    double _busySince = 0.0;
    std::vector<engine::services::StorePurchase> _queue;
};
