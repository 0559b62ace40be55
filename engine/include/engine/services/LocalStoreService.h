#pragma once
// The purchase store's local stand-in. It keeps a real store's contract: a catalogue with integer prices, a
// purchase answered later on the main thread (by a dialog drawn with the immediate-mode GUI in a window, or
// by a configured answer), payments that fail, are cancelled or wait (deferred, approved at the next start),
// and paid purchases delivered again at every start until the game confirms them. What the store itself
// remembers (owned non-consumables, unconfirmed and deferred purchases) lives in a file of its own in the
// data directory, written whole to a temporary file and renamed, so a crash leaves the old or the new file.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/IStoreService.h"

namespace engine::services {

enum class StoreAnswer { Dialog, Buy, Cancel, Decline, Defer, Never };

/// "dialog", "buy", "cancel", "decline", "defer", "never"; false for any other text.
bool ParseStoreAnswer(const std::string& text, StoreAnswer& out);

struct LocalStoreOptions {
    std::vector<StoreProduct> catalogue;
    /// How a purchase is answered when no scripted answer is queued for its product.
    StoreAnswer answer = StoreAnswer::Buy;
    /// Answers used first, per product id, one per purchase (for tests).
    std::map<std::string, std::deque<StoreAnswer>> scripted;
    /// The store's own file; empty keeps everything in memory only.
    std::string stateFile;
    /// Real seconds before the store answers a connection or a purchase.
    float answerDelaySeconds = 0.2f;
    /// A connection that fails (for tests).
    bool failInitialize = false;
};

class LocalStoreService : public IStoreService {
public:
    static constexpr const char* BuyText = "Buy";
    static constexpr const char* CancelText = "Cancel";
    static constexpr const char* DeferText = "Ask later";

    /// The answer every new store uses in place of its configured one (the app's --store-answer).
    static void SetAnswerOverride(std::optional<StoreAnswer> answer) { _answerOverride = answer; }
    static std::optional<StoreAnswer> AnswerOverride() { return _answerOverride; }

    explicit LocalStoreService(LocalStoreOptions options);
    ~LocalStoreService() override;
    LocalStoreService(const LocalStoreService&) = delete;
    LocalStoreService& operator=(const LocalStoreService&) = delete;

    void Initialize(IStoreListener* listener) override;
    bool IsInitialized() const override { return _initialized; }
    const StoreProduct* FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPurchase(const std::string& transactionId) override;
    bool SupportsRestore() const override { return true; }
    void RestoreTransactions(std::function<void(bool)> onDone) override;
    bool VerifyReceipt(const StorePurchase& purchase) const override;

    LocalStoreOptions& Options() { return _options; }
    /// Purchases paid and not yet confirmed by the game.
    const std::vector<StorePurchase>& Unconfirmed() const { return _unconfirmed; }
    const std::vector<StorePurchase>& Owned() const { return _owned; }
    const std::vector<StorePurchase>& Deferred() const { return _deferred; }
    /// Whether a purchase dialog is open.
    bool DialogOpen() const { return _dialogPass != 0; }

private:
    void Later(std::function<void()> action) const;
    void Answer(const std::string& productId, StoreAnswer answer);
    void Pay(const StoreProduct& product, bool deferred);
    void ShowDialog(const StoreProduct& product);
    void CloseDialog();
    StorePurchase NewPurchase(const std::string& productId);
    void Load();
    void Store() const;

    static inline std::optional<StoreAnswer> _answerOverride;

    LocalStoreOptions _options;
    IStoreListener* _listener = nullptr;
    bool _initialized = false;
    bool _connecting = false;
    int _dialogPass = 0;
    long long _nextTransaction = 1;
    std::vector<StorePurchase> _unconfirmed;
    std::vector<StorePurchase> _owned;
    std::vector<StorePurchase> _deferred;
    /// Cleared when the service goes, so that a delayed answer never reaches a dead service.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace engine::services
