/*
 * Keeps a buy button's price text, interactability and press handling in step with the wallet.
 * SetNeededResource stores the price; CheckIfAvailable runs after a new price, on enabling, on
 * each wallet update and after a refused payment, and passes its verdict to ToggleInteractable. A
 * press goes through OnClicked, which either shows a rewarded ad or takes the price, and raises
 * OnBought only on success.
 */
#include "foundation/hud/ResourceBuyButton.h"

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/Ads.h"
#include "foundation/ResourceManager.h"
#include "foundation/hud/ResourceIcons.h"

void ResourceBuyButton::SetNeededResource(const ResourceAmountPair& pair, bool animateText) {
    // Must be read before _neededResource is overwritten. The count starts from the previous
    // price, or from 0 for the first one: a price of 50 followed by 80 counts from 50 to 80.
    int oldAmount = _hasPrice ? _neededResource.amount : 0;
    _neededResource = pair;
    _hasPrice = true;
    if (!useTextSprite) {
        if (engine::ui::Image* icon = iconImage.Get()) icon->SetSprite(ResourceIcons::IconFor(pair.collectableType));
    }
    if (animateText) {
        // The running counter is stopped before its handle is overwritten, since afterwards
        // nothing here could reach it.
        if (_numberChangeTween.IsActive()) _numberChangeTween.Kill();
        _numberChangeTween = engine::Tweens::Counter(oldAmount, pair.amount, NumberChangeDuration,
                                                     [this](int value) { SetAmountText(value); })
                                 .SetTarget(this)
                                 .SetUpdate(true);
    } else {
        SetAmountText(pair.amount);
    }
    // A changed price can alter affordability without any wallet event, so it is checked here.
    CheckIfAvailable();
}

void ResourceBuyButton::SetAmountText(int amount) {
    engine::ui::Text* text = amountText.Get();
    if (text == nullptr) return;
    // In this mode the icon is part of the text itself, which is why SetNeededResource leaves
    // iconImage alone.
    if (useTextSprite)
        text->SetText("<sprite=" + std::to_string(ResourceIcons::SpriteIndexFor(_neededResource.collectableType)) +
                      ">" + std::to_string(amount));
    else
        text->SetText(std::to_string(amount));
}

void ResourceBuyButton::AddAvailabilityCheckPredicate(std::function<bool()> predicate) {
    // An empty std::function is dropped, since calling one would throw.
    if (predicate) _predicates.push_back(std::move(predicate));
}

void ResourceBuyButton::RemoveAllAvailabilityCheckPredicates() { _predicates.clear(); }

void ResourceBuyButton::CheckIfAvailable() {
    // An empty list counts as passed; otherwise one predicate returning true is enough, and those
    // after it are not called.
    bool conditions = _predicates.empty();
    for (const auto& predicate : _predicates) {
        if (predicate()) {
            conditions = true;
            break;
        }
    }
    // Stays false without a wallet, so a priced button is locked then.
    bool affordable = false;
    if (isRewarded) {
        affordable = true;
    } else if (ResourceManager* wallet = ResourceManager::Instance()) {
        affordable = wallet->HasEnoughResource(_neededResource);
    }
    ToggleInteractable(conditions && affordable);
}

void ResourceBuyButton::ToggleInteractable(bool available) {
    engine::ui::Button* b = button.Get();
    if (b != nullptr) b->SetInteractable(available);
    // The extra graphics take the button's own state colour, so they dim together with it; without
    // a button they turn white.
    engine::Color color = b != nullptr ? (available ? b->Colors().normalColor : b->Colors().disabledColor)
                                       : engine::Color::White();
    for (const auto& handle : extraGraphics)
        if (engine::ui::Graphic* graphic = handle.Get()) graphic->SetColor(color);
    _isAvailable = available;
}

void ResourceBuyButton::OnClicked() {
    if (isRewarded) {
        // The callback holds a handle, so an ad that ends after this button is gone raises
        // nothing.
        engine::Handle<ResourceBuyButton> self(this);
        auto watched = [self] {
            if (ResourceBuyButton* b = self.Get()) b->OnBought.Raise();
        };
        auto notWatched = [](const std::string& reason) {
            engine::Log::Info("ResourceBuyButton: the ad was not watched: " + reason);
        };
        if (showRewarded) showRewarded(watched, notWatched);
        else Ads::Current().ShowRewarded(watched, notWatched);
        // A rewarded press does not touch the wallet; OnBought waits for the watched callback.
        return;
    }
    ResourceManager* wallet = ResourceManager::Instance();
    if (wallet == nullptr) return;
    // All or nothing: a press the wallet cannot fully pay buys nothing (the button may be pressed in the
    // frame the wallet changes, or from code).
    if (_neededResource.amount > 0 &&
        wallet->TakeResourceIfAvailable(_neededResource.collectableType, _neededResource.amount, true) < 0) {
        CheckIfAvailable();
        return;
    }
    // A price of 0 or less takes nothing and still gets here, though a wallet must exist.
    OnBought.Raise();
}

void ResourceBuyButton::OnEnable() {
    if (ResourceManager* wallet = ResourceManager::Instance()) {
        engine::Handle<ResourceBuyButton> self(this);
        // Subscribed with this component as owner, which is the key OnDisable uses to unsubscribe.
        wallet->OnResourcesUpdated.Subscribe(*this, [self] {
            if (ResourceBuyButton* b = self.Get()) b->CheckIfAvailable();
        });
    }
    // Before a price is set there is nothing to compare with the wallet; a rewarded button needs
    // none.
    if (_hasPrice || isRewarded) CheckIfAvailable();
}

void ResourceBuyButton::OnStart() {
    if (engine::ui::Button* b = button.Get()) {
        engine::Handle<ResourceBuyButton> self(this);
        b->OnClick().Subscribe(*this, [self] {
            if (ResourceBuyButton* bb = self.Get()) bb->OnClicked();
        });
    }
}

void ResourceBuyButton::OnDisable() {
    if (ResourceManager* wallet = ResourceManager::Instance()) wallet->OnResourcesUpdated.UnsubscribeOwner(this);
}
