/*
 * Plays an in-app store whose purchases are settled by a dialog, a default answer or a script per
 * product, and whose ledger can be kept in a JSON file. Replies to the listener go through Later
 * with its configured delay, and purchases are refused until Initialize has succeeded. _owned
 * holds non-consumables, _unconfirmed holds paid purchases until ConfirmPurchase, and _deferred
 * holds payments awaiting approval. Changes to these lists are followed by Store, and the
 * constructor reads the ledger back.
 */
#include "engine/services/LocalStoreService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/debug/ImmediateGui.h"
#include "engine/json/JsonSerializer.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"

namespace engine::services {

// Cancelled is the one reason whose text differs from its enumerator, so code that compares
// strings must look for UserCancelled. A value outside the enumeration also ends as Unknown.
const char* StoreFailureReasonName(StoreFailureReason reason) {
    switch (reason) {
    case StoreFailureReason::Cancelled: return "UserCancelled";
    case StoreFailureReason::PaymentDeclined: return "PaymentDeclined";
    case StoreFailureReason::ProductUnavailable: return "ProductUnavailable";
    case StoreFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case StoreFailureReason::Unknown: break;
    }
    return "Unknown";
}

// The match is exact and case-sensitive: "buy" is accepted, "Buy" is not. On failure out is left
// untouched, so a caller can preset a default.
bool ParseStoreAnswer(const std::string& text, StoreAnswer& out) {
    static const std::pair<const char*, StoreAnswer> names[] = {
        {"dialog", StoreAnswer::Dialog}, {"buy", StoreAnswer::Buy},     {"cancel", StoreAnswer::Cancel},
        {"decline", StoreAnswer::Decline}, {"defer", StoreAnswer::Defer}, {"never", StoreAnswer::Never}};
    for (const auto& [name, answer] : names)
        if (text == name) {
            out = answer;
            return true;
        }
    return false;
}

namespace {

OrderedJson ToJson(const std::vector<StorePurchase>& purchases) {
    OrderedJson list = OrderedJson::array();
    for (const StorePurchase& p : purchases)
        list.push_back({{"productId", p.productId}, {"transactionId", p.transactionId}, {"receipt", p.receipt}});
    return list;
}

std::vector<StorePurchase> FromJson(const OrderedJson& json, const char* key) {
    std::vector<StorePurchase> out;
    // A missing or mistyped list reads as empty, so one damaged section does not cost the others.
    if (!json.contains(key) || !json[key].is_array()) return out;
    for (const OrderedJson& item : json[key]) {
        // An entry without both ids is skipped on its own and the rest still load; a missing
        // receipt is tolerated.
        if (!item.is_object() || !item.contains("productId") || !item["productId"].is_string() ||
            !item.contains("transactionId") || !item["transactionId"].is_string())
            continue;
        StorePurchase p;
        p.productId = item["productId"].get<std::string>();
        p.transactionId = item["transactionId"].get<std::string>();
        if (item.contains("receipt") && item["receipt"].is_string()) p.receipt = item["receipt"].get<std::string>();
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace

LocalStoreService::LocalStoreService(LocalStoreOptions options) : _options(std::move(options)) {
    // Replaces the default answer only: a product with a scripted queue still uses that queue
    // first.
    if (_answerOverride) _options.answer = *_answerOverride;
    Load();
}

// The flag falls first, so delayed actions that captured this do nothing if they fire from now on.
LocalStoreService::~LocalStoreService() {
    *_alive = false;
    CloseDialog();
}

void LocalStoreService::Later(std::function<void()> action) const {
    // Held weakly so that a waiting action does not keep the flag alive. Both tests are needed:
    // lock fails once the flag is gone, and its value covers the time while the destructor is
    // still running.
    std::weak_ptr<bool> alive = _alive;
    DelayedCall::After(
        _options.answerDelaySeconds,
        [alive, action = std::move(action)] {
            if (auto a = alive.lock(); a && *a) action();
        },
        true);
}

void LocalStoreService::Initialize(IStoreListener* listener) {
    // Replaced even while connecting, so the result goes to whichever listener is current when the
    // delay ends. Null detaches the listener.
    _listener = listener;
    if (_initialized && listener != nullptr) {
        // A new listener (a reloaded scene) hears every purchase still waiting for its confirmation.
        Later([this, listener] {
            // If another listener took over during the delay, its own Initialize call has queued
            // its own replay.
            if (_listener != listener) return;
            // A copy, because a listener may call ConfirmPurchase from inside the callback and
            // that erases from _unconfirmed. The listener is compared again before each delivery
            // since a callback may also replace it.
            const std::vector<StorePurchase> again = _unconfirmed;
            for (const StorePurchase& p : again)
                if (_listener == listener) _listener->OnStorePurchase(p);
        });
        return;
    }
    if (_initialized || _connecting) return;
    _connecting = true;
    Later([this] {
        // Cleared before the failure is reported, so a later Initialize can try again.
        _connecting = false;
        if (_options.failInitialize) {
            if (_listener) _listener->OnStoreInitializeFailed("PurchasingUnavailable");
            return;
        }
        _initialized = true;
        // Payments that waited for approval have been approved since the last run.
        if (!_deferred.empty()) {
            for (StorePurchase& p : _deferred) {
                // A product that has left the catalogue is still delivered as paid, but not
                // entered as owned because its type is unknown.
                if (const StoreProduct* product = FindProduct(p.productId);
                    product != nullptr && product->type == StoreProductType::NonConsumable)
                    _owned.push_back(p);
                // Moved only after the copy for _owned was taken; the other order would record an
                // emptied purchase.
                _unconfirmed.push_back(std::move(p));
            }
            _deferred.clear();
            Store();
        }
        // Success is reported before the replay, so the listener knows the store is ready when
        // purchases arrive.
        if (_listener) _listener->OnStoreInitialized();
        // Every paid purchase the game has not confirmed comes again.
        const std::vector<StorePurchase> again = _unconfirmed;
        for (const StorePurchase& p : again)
            if (_listener) _listener->OnStorePurchase(p);
    });
}

// The pointer leads into the catalogue and holds only while that vector is unchanged; delayed
// actions therefore carry the id and look the product up again.
const StoreProduct* LocalStoreService::FindProduct(const std::string& productId) const {
    for (const StoreProduct& p : _options.catalogue)
        if (p.id == productId) return &p;
    return nullptr;
}

void LocalStoreService::InitiatePurchase(const std::string& productId) {
    const StoreProduct* product = FindProduct(productId);
    // A store that is not initialized, an unknown id and a product not for sale all give the same
    // ProductUnavailable reply.
    if (!_initialized || product == nullptr || !product->availableToPurchase) {
        Later([this, productId] {
            if (_listener)
                _listener->OnStorePurchaseFailed(productId, StoreFailureReason::ProductUnavailable,
                                                 "The product is not available");
        });
        return;
    }
    // Ownership blocks non-consumables only; a consumable can be bought again and again.
    const bool owned = product->type == StoreProductType::NonConsumable &&
                       std::any_of(_owned.begin(), _owned.end(),
                                   [&](const StorePurchase& p) { return p.productId == productId; });
    if (owned) {
        Later([this, productId] {
            if (_listener)
                _listener->OnStorePurchaseFailed(productId, StoreFailureReason::DuplicateTransaction,
                                                 "The product is already owned");
        });
        return;
    }
    StoreAnswer answer = _options.answer;
    // Each attempt that gets this far takes one scripted answer, and an empty queue falls back to
    // the default. With a default of Buy and a queue of Cancel, Decline, the third attempt is the
    // first to buy.
    if (auto it = _options.scripted.find(productId); it != _options.scripted.end() && !it->second.empty()) {
        answer = it->second.front();
        it->second.pop_front();
    }
    if (answer == StoreAnswer::Dialog) {
        ShowDialog(*product);
        return;
    }
    Later([this, productId, answer] { Answer(productId, answer); });
}

void LocalStoreService::Answer(const std::string& productId, StoreAnswer answer) {
    const StoreProduct* product = FindProduct(productId);
    if (product == nullptr) return;
    switch (answer) {
    case StoreAnswer::Buy: Pay(*product, false); return;
    case StoreAnswer::Defer: Pay(*product, true); return;
    case StoreAnswer::Cancel:
        if (_listener) _listener->OnStorePurchaseFailed(productId, StoreFailureReason::Cancelled, "The purchase was cancelled");
        return;
    case StoreAnswer::Decline:
        if (_listener)
            _listener->OnStorePurchaseFailed(productId, StoreFailureReason::PaymentDeclined, "The payment was declined");
        return;
    // Never leaves the purchase without a reply. Dialog needs none here, because InitiatePurchase
    // opens the dialog itself.
    case StoreAnswer::Never:
    case StoreAnswer::Dialog: return;
    }
}

StorePurchase LocalStoreService::NewPurchase(const std::string& productId) {
    StorePurchase p;
    p.productId = productId;
    // The counter moves past the number just used and Pay saves it, so with a state file ids do
    // not repeat across runs: at 7 this gives local-7 and 8 is stored.
    p.transactionId = "local-" + std::to_string(_nextTransaction++);
    p.receipt = "{\"store\":\"local\",\"productId\":\"" + productId + "\",\"transactionId\":\"" + p.transactionId + "\"}";
    return p;
}

void LocalStoreService::Pay(const StoreProduct& product, bool deferred) {
    StorePurchase purchase = NewPurchase(product.id);
    // A deferred payment is neither owned nor unconfirmed yet, so VerifyReceipt rejects it until a
    // later successful Initialize turns it into a paid one.
    if (deferred) {
        _deferred.push_back(purchase);
        Store();
        if (_listener) _listener->OnStorePurchaseDeferred(product.id);
        return;
    }
    // Paid: remembered before the game hears of it, so that a crash in between delivers it again.
    if (product.type == StoreProductType::NonConsumable) _owned.push_back(purchase);
    // A non-consumable now stands in both lists; ConfirmPurchase removes it from this one only, so
    // it stays owned and restorable.
    _unconfirmed.push_back(purchase);
    Store();
    if (_listener) _listener->OnStorePurchase(purchase);
}

void LocalStoreService::ConfirmPurchase(const std::string& transactionId) {
    const auto before = _unconfirmed.size();
    std::erase_if(_unconfirmed, [&](const StorePurchase& p) { return p.transactionId == transactionId; });
    // An unknown or already confirmed id changes nothing, so the file is not rewritten.
    if (_unconfirmed.size() != before) Store();
}

void LocalStoreService::RestoreTransactions(std::function<void(bool)> onDone) {
    Later([this, onDone = std::move(onDone)] {
        if (!_initialized) {
            if (onDone) onDone(false);
            return;
        }
        // Only owned non-consumables come back, not spent consumables. The copy keeps the loop
        // valid if a callback leads to a change in _owned.
        const std::vector<StorePurchase> owned = _owned;
        for (const StorePurchase& p : owned)
            if (_listener) _listener->OnStorePurchase(p);
        if (onDone) onDone(true);
    });
}

// Id, product and receipt must all match one recorded purchase. A consumable leaves _unconfirmed
// on confirmation and no longer verifies afterwards, so verify before calling ConfirmPurchase.
bool LocalStoreService::VerifyReceipt(const StorePurchase& purchase) const {
    const auto issued = [&](const std::vector<StorePurchase>& list) {
        return std::any_of(list.begin(), list.end(), [&](const StorePurchase& p) {
            return p.transactionId == purchase.transactionId && p.productId == purchase.productId &&
                   p.receipt == purchase.receipt;
        });
    };
    return issued(_unconfirmed) || issued(_owned);
}

void LocalStoreService::ShowDialog(const StoreProduct& product) {
    CloseDialog();
    // The texts are copied because the callback runs in later frames, when the product reference
    // may no longer hold.
    const std::string productId = product.id;
    const std::string title = product.title.empty() ? product.id : product.title;
    const std::string price = product.priceText;
    _dialogPass = ImmediateGui::Get().Add([this, productId, title, price](ImmediateGui& gui) {
        const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
        const int font = std::max(12, static_cast<int>(w * 0.04f));
        gui.Box(Rect(w * 0.06f, h * 0.3f, w * 0.88f, h * 0.4f), Color(0.08f, 0.09f, 0.14f, 0.98f));
        gui.Label(Rect(w * 0.1f, h * 0.6f, w * 0.8f, h * 0.06f), "Confirm your purchase", font);
        gui.Label(Rect(w * 0.1f, h * 0.53f, w * 0.8f, h * 0.06f), title + "  " + price, font);
        gui.SetBackgroundColor(Color(0.16f, 0.55f, 0.32f, 1.0f));
        const bool buy = gui.Button(Rect(w * 0.1f, h * 0.43f, w * 0.8f, h * 0.07f), BuyText, font);
        gui.SetBackgroundColor(Color(0.3f, 0.32f, 0.38f, 1.0f));
        const bool defer = gui.Button(Rect(w * 0.1f, h * 0.345f, w * 0.38f, h * 0.06f), DeferText, font);
        const bool cancel = gui.Button(Rect(w * 0.52f, h * 0.345f, w * 0.38f, h * 0.06f), CancelText, font);
        // The callback runs again with every GUI pass, and most passes see no button pressed.
        if (!buy && !defer && !cancel) return;
        CloseDialog();
        const StoreAnswer answer = buy ? StoreAnswer::Buy : (defer ? StoreAnswer::Defer : StoreAnswer::Cancel);
        Later([this, productId, answer] { Answer(productId, answer); });
    }, this);
}

void LocalStoreService::CloseDialog() {
    if (_dialogPass == 0) return;
    if (Runtime::HasCurrent()) ImmediateGui::Get().Remove(_dialogPass);
    _dialogPass = 0;
}

void LocalStoreService::Load() {
    // An empty path means the ledger lives in memory only; Store makes the same test.
    if (_options.stateFile.empty()) return;
    std::ifstream in(_options.stateFile);
    if (!in) return;  // a first run: the store knows nothing yet
    std::stringstream text;
    text << in.rdbuf();
    const OrderedJson json = OrderedJson::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        Log::Error("[LocalStore] " + _options.stateFile + " cannot be read; the store starts empty");
        return;
    }
    _owned = FromJson(json, "owned");
    _unconfirmed = FromJson(json, "unconfirmed");
    _deferred = FromJson(json, "deferred");
    // A stored 0 or negative number is raised to 1; without a usable entry the counter keeps its
    // initial value.
    if (json.contains("nextTransaction") && json["nextTransaction"].is_number_integer())
        _nextTransaction = std::max<long long>(1, json["nextTransaction"].get<long long>());
}

void LocalStoreService::Store() const {
    if (_options.stateFile.empty()) return;
    OrderedJson json = OrderedJson::object();
    json["nextTransaction"] = _nextTransaction;
    json["owned"] = ToJson(_owned);
    json["unconfirmed"] = ToJson(_unconfirmed);
    json["deferred"] = ToJson(_deferred);
    // Written beside the real file and then renamed over it, so a crash in the middle of writing
    // leaves the previous ledger whole.
    const std::string temporary = _options.stateFile + ".tmp";
    {
        // The enclosing block destroys the stream, which closes the file before the rename. A
        // failed write returns early and the old ledger stays in place.
        std::ofstream out(temporary, std::ios::trunc);
        out << json.dump(2);
        if (!out) {
            Log::Error("[LocalStore] cannot write " + temporary);
            return;
        }
    }
    // With an error_code the rename reports failure instead of throwing, and the lists in memory
    // remain valid.
    std::error_code error;
    std::filesystem::rename(temporary, _options.stateFile, error);
    if (error) Log::Error("[LocalStore] cannot replace " + _options.stateFile + ": " + error.message());
}

} // namespace engine::services
