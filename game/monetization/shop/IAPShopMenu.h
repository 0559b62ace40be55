#pragma once
// The shop: gem packs and bundles for real money, coin and resource packs for gems, the daily free and
// rewarded coins, and the restore button, in one scrolled column under a category bar. While it is open the
// game is slowed to a near stop and the banner is hidden.
//
// The shop grants nothing itself (PurchaseGrants does, open or not); it shows each grant, and it stays
// non-interactable from a store purchase's start until a second after its answer (the purchase manager's
// time-out answers a silent store). The close button is outside that block, so the player can always leave.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "foundation/CollectableType.h"
#include "foundation/IAPInGameProductID.h"
#include "foundation/menus/MenuBehaviour.h"

class IAPShopSubPanel;
class RewardedCounterDataController;
class UiRoot;

class IAPShopMenu : public MenuBehaviour {
public:
    static constexpr float OpenTimeScale = 0.0001f;

    std::vector<engine::Handle<IAPShopSubPanel>> subPanels;
    engine::ui::SpritePtr heroCardSprite;
    /// The line that tells what was just granted (or that a payment waits for approval).
    engine::Handle<engine::ui::Text> noticeText;
    /// The scrolled column and its sections, stacked by Relayout.
    engine::Handle<engine::ui::RectTransform> content;
    std::vector<engine::Handle<engine::ui::RectTransform>> sections;
    /// The reminder dot on the HUD's shop button.
    engine::Handle<engine::GameObject> freeCoinBadge;

    void OpenMenu() override;
    void CloseMenu() override;
    /// Sets the shop's interactable flag at once (`delay` 0) or after `delay` real seconds.
    void SetShopPanelActive(bool active, float delay);
    bool IsShopInteractable() const;
    /// The card rectangle of the first sub-panel that shows the product, or null.
    engine::ui::RectTransform* GetRectTransform(IAPInGameProductID id) const;
    /// Stacks the sections one under the other and sizes the column.
    void Relayout();
    /// The coin offer's daily counter (saved in the shop's data set).
    RewardedCounterDataController* CoinCounter() const;

    /// The "Shop" menu of the content under the UI root, with its HUD button; `coinCap` is the coin offer's
    /// daily cap.
    static IAPShopMenu& Build(UiRoot& ui, int coinCap);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Notice(const std::string& text);

    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
    engine::Handle<RewardedCounterDataController> _coinCounter;
    engine::DelayedCall _interactableCall;
    engine::DelayedCall _noticeCall;
};
