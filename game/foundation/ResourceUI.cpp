/*
 * Turns a resource amount into on-screen text, at once or through a running count, and drives the
 * icon, the storage bar and the hidden-until-earned state. Integer amounts end in ShowNumber,
 * which records the visible number and hands its text to the string overload of SetAmount. Hiding
 * depends on a stored flag: OnStart listens to the wallet's gain event until the first matching
 * gain or the component's destruction.
 */
#include "foundation/ResourceUI.h"

#include "engine/core/GameObject.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "foundation/CollectableManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/hud/ResourceIcons.h"

void ResourceUI::SetAmount(int amount) {
    _targetAmount = amount;
    // A count left running would go on writing its own numbers over the new amount.
    if (_count.IsActive()) _count.Kill();
    if (countDuration <= 0.0f || amount == _shownAmount || !GetGameObject().ActiveInHierarchy()) {
        ShowNumber(amount);
        return;
    }
    // Counts from what is shown, so a take that arrives mid-count turns the count around.
    _count = engine::Tweens::Counter(_shownAmount, amount, countDuration, [this](int value) { ShowNumber(value); })
                 .SetTarget(this)
                 .SetUpdate(true)
                 .OnComplete([this] { ShowNumber(_targetAmount); });
}

void ResourceUI::ShowNumber(int amount) {
    // The next count starts from this value: when 20 arrives while a count from 10 to 50 shows 30,
    // the new count runs from 30 down to 20.
    _shownAmount = amount;
    SetAmount(std::to_string(amount));
}

void ResourceUI::SetAmount(const std::string& amount) {
    engine::ui::Text* text = amountText.Get();
    if (text == nullptr) return;
    text->SetText(useTextAtlasIcon ? "<sprite=" + spriteId + ">" + amount : amount);
}

void ResourceUI::SetIcon(engine::ui::SpritePtr sprite) {
    if (engine::ui::Image* image = iconImage.Get()) image->SetSprite(std::move(sprite));
}

void ResourceUI::SetIconAndAmount(const ResourceAmountPair& pair) {
    if (useTextAtlasIcon) {
        // The inline tag takes the atlas index: the catalogue's sprite ids are names the text does not know.
        spriteId = std::to_string(ResourceIcons::SpriteIndexFor(pair.collectableType));
    } else {
        SetIcon(ResourceIcons::IconFor(pair.collectableType));
    }
    // The pair's amount appears at once, whatever countDuration says, so a count for the previous
    // amount must not go on.
    if (_count.IsActive()) _count.Kill();
    _targetAmount = pair.amount;
    ShowNumber(pair.amount);
}

void ResourceUI::SetFillAmount(float fillAmount) {
    engine::ui::Image* image = fill.Get();
    if (image == nullptr) return;
    image->SetFillAmount(fillAmount);
    engine::GameObject* marker = fullRoot.Get();
    if (marker == nullptr) return;
    // A fill of 99 / 100 is 0.99 and still normal; 1.0 and anything above count as full.
    bool full = fillAmount >= 1.0f;
    marker->SetActive(full);
    image->SetColor(full ? fullColor : normalColor);
}

void ResourceUI::SetColor(engine::Color color) {
    if (engine::ui::Text* text = amountText.Get()) text->SetColor(color);
}

void ResourceUI::OnStart() {
    if (!hideUntilAnyEarned) return;
    const std::string key = AnyEarnedKey();
    // The store binds the key as a parameter, so any object name is safe in it.
    if (engine::SettingsStore::Main().GetInt(key, 0) != 0) return;
    ResourceManager* wallet = ResourceManager::Instance();
    if (wallet == nullptr) return;
    // The callback holds a handle instead of `this`, so it can find out that the component is gone
    // and return.
    engine::Handle<ResourceUI> self(this);
    _gainToken = wallet->OnResourceGained.Subscribe(*this, [self, key](CollectableType type, int) {
        ResourceUI* ui = self.Get();
        if (ui == nullptr || type != ui->collectableType) return;
        engine::SettingsStore::Main().SetInt(key, 1);
        if (ResourceManager* w = ResourceManager::Instance()) w->OnResourceGained.Unsubscribe(ui->_gainToken);
        ui->_listening = false;
    });
    // Tells OnDestroy that the token belongs to a live subscription; it goes back to false once
    // the handler has unsubscribed itself.
    _listening = true;
    GetGameObject().SetActive(false);
}

void ResourceUI::OnDestroy() {
    if (!_listening) return;
    if (ResourceManager* wallet = ResourceManager::Instance()) wallet->OnResourceGained.Unsubscribe(_gainToken);
}
