/*
 * Keeps a pay board in step with a cost that is still being paid. Initialization checks the
 * remaining list, binds the distance toggle and the pay button, sizes the slots and raises
 * OnInitialized before handing the list to the base taker. From then on OnUpdated redraws the
 * slots from the taker's amounts, and OnCompleted announces the payment and switches the toggle
 * off.
 */
#include "world/UnlockByResource.h"

#include "engine/core/GameObject.h"
#include "foundation/ResourceManager.h"

void UnlockByResource::SetNeededResourcesAndInitialize(std::vector<ResourceAmountPair> remaining) {
    std::vector<ResourceAmountPair> checked = CheckRemaining(remaining);
    // Looked up and subscribed only while the handle is empty, so initializing again does not add
    // a second handler.
    if (!_menuToggleByDistance) {
        _menuToggleByDistance.Reset(GetComponentInChildren<PayableSpot>(true));
        if (PayableSpot* toggle = _menuToggleByDistance.Get()) {
            toggle->OnToggled.Subscribe(*this, [this](bool shown) { OnMenuToggled(shown); });
        }
    }
    // Slot 0 always shows; slot i while i is below the number of remaining entries. Icons follow the full cost.
    // In progress mode every entry of the full cost keeps its slot: hiding by the remaining count would hide
    // a type still being paid once an earlier one is paid (a half-paid cost loaded from the save).
    const std::vector<ResourceAmountPair>& fullCost = FullCost();
    const size_t shownSlots = showProgress ? fullCost.size() : checked.size();
    for (size_t i = 0; i < resourceUIs.size(); ++i) {
        CostSlot* slot = resourceUIs[i].Get();
        if (slot == nullptr) continue;
        slot->SetShown(i == 0 || i < shownSlots);
        if (i < fullCost.size()) slot->SetResource(fullCost[i].collectableType);
    }
    // Must come before the next line, which moves the list away. An empty list means "already
    // paid".
    OnInitialized.Raise(checked.empty());
    ResourceTaker::SetNeededResourcesAndInitialize(std::move(checked));
    if (engine::ui::Button* pay = button.Get()) {
        // Dropping the old handler first keeps one press from starting the payment twice after a
        // repeated initialization.
        pay->OnClick().UnsubscribeOwner(this);
        pay->OnClick().Subscribe(*this, [this] { OnButtonPressed(); });
    }
}

void UnlockByResource::OnUpdated() {
    ResourceManager* wallet = ResourceManager::Instance();
    auto colour = [&](CollectableType type, int amount) {
        return wallet != nullptr ? wallet->CheckIfHasEnoughResourceAndReturnColor(type, amount) : engine::Color::White();
    };
    auto slotAt = [&](size_t i) -> CostSlot* { return i < resourceUIs.size() ? resourceUIs[i].Get() : nullptr; };
    if (showProgress) {
        // Paid is the full amount minus what remains: 50 needed with 20 left shows 30/50 and a
        // fill of 0.6. The colour tests the wallet against the 20 left, not the 50. An amount of
        // zero counts as full.
        for (size_t i = 0; i < orgNeededResources.size(); ++i) {
            CostSlot* slot = slotAt(i);
            if (slot == nullptr) continue;
            const ResourceAmountPair& full = orgNeededResources[i];
            int remaining = RemainingAmount(full.collectableType);
            int paid = full.amount - remaining;
            slot->SetText(std::to_string(paid) + "/" + std::to_string(full.amount));
            slot->SetFill(full.amount > 0 ? static_cast<float>(paid) / static_cast<float>(full.amount) : 1.0f);
            if (changeTextColorWhenNotEnoughResource) slot->SetColor(colour(full.collectableType, remaining));
        }
        return;
    }
    // Nothing left to pay: slot 0 shows a 0 in the "has enough" colour.
    if (neededResources.empty()) {
        if (CostSlot* slot = slotAt(0)) {
            slot->SetText("0");
            if (changeTextColorWhenNotEnoughResource && wallet != nullptr) slot->SetColor(wallet->resourceTakerHasEnoughTextColor);
        }
        return;
    }
    for (size_t i = 0; i < neededResources.size(); ++i) {
        CostSlot* slot = slotAt(i);
        if (slot == nullptr) continue;
        const ResourceAmountPair& entry = neededResources[i];
        // Slots follow the remaining list, so the icon follows the entry it shows.
        slot->SetResource(entry.collectableType);
        slot->SetText(std::to_string(entry.amount));
        if (changeTextColorWhenNotEnoughResource) slot->SetColor(colour(entry.collectableType, entry.amount));
    }
    // Hides the slots past the end of the list: with three slots and one entry left, slots 1 and 2
    // go.
    for (size_t i = neededResources.size(); i < resourceUIs.size(); ++i)
        if (CostSlot* slot = slotAt(i); slot != nullptr && i > 0) slot->SetShown(false);
}

void UnlockByResource::OnCompleted(bool animate) {
    OnReceivedAllResources.Raise();
    if (!disableOnUnlock || !_menuToggleByDistance) return;
    // The delay needs a routine, which is started only on an active object; otherwise the toggle
    // goes off at once.
    if (animate && GetGameObject().ActiveInHierarchy()) StartRoutine(DisableToggleAfterDelay());
    else DisableMenuToggle();
}

engine::Routine UnlockByResource::DisableToggleAfterDelay() {
    co_await engine::WaitForSeconds(0.5f);
    DisableMenuToggle();
}

void UnlockByResource::OnMenuToggled(bool shown) {
    // The wallet may have changed while the board was hidden, so the colours are worked out again.
    if (shown) OnUpdated();
}

void UnlockByResource::DisableMenuToggle() {
    if (PayableSpot* toggle = _menuToggleByDistance.Get()) toggle->Disable();
}

void UnlockByResource::OnEnable() {
    // With a toggle the redraw comes when the board is shown; without one, enabling has to do it.
    if (IsInitialized() && !_menuToggleByDistance) OnUpdated();
}

void UnlockByResource::OnDestroy() {
    if (PayableSpot* toggle = _menuToggleByDistance.Get()) toggle->OnToggled.UnsubscribeOwner(this);
    if (engine::ui::Button* pay = button.Get()) pay->OnClick().UnsubscribeOwner(this);
}
