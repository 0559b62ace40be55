#pragma once
// The taker used in the world: a board with a pay button and one slot per resource, whose remaining cost
// is saved. Owners (buildings, props, locks) react to its events: OnInitialized (with "already paid") and
// OnReceivedAllResources at every start-up for the saved cost, the second also at the moment of payment,
// and the taker's OnCompletedForFirstTime only at that moment.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "world/CostSlot.h"
#include "world/PayableSpot.h"
#include "world/ResourceTaker.h"

class UnlockByResource : public ResourceTaker {
public:
    engine::Handle<engine::ui::Button> button;
    std::vector<engine::Handle<CostSlot>> resourceUIs;
    /// Switch the board's distance toggle off once paid.
    bool disableOnUnlock = true;
    /// Progress mode (paid/total per resource) instead of the remaining amounts.
    bool showProgress = false;
    bool changeTextColorWhenNotEnoughResource = true;
    engine::Event<bool> OnInitialized;
    engine::Event<> OnReceivedAllResources;

    void SetNeededResourcesAndInitialize(std::vector<ResourceAmountPair> remaining) override;
    void OnUpdated() override;
    void OnCompleted(bool animate) override;

    void OnButtonPressed() { StartTaking(); }
    /// The board was shown (true) or hidden.
    void OnMenuToggled(bool shown);
    void DisableMenuToggle();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine DisableToggleAfterDelay();

    engine::Handle<PayableSpot> _menuToggleByDistance;
};
