#include "foundation/CollectableData.h"

#include "engine/core/GameObject.h"
#include "foundation/CollectableManager.h"

void CollectableData::SetUI(int amount) const {
    ResourceUI* widget = ui.Get();
    if (widget == nullptr) return;
    if (!widget->GetGameObject().ActiveSelf()) widget->GetGameObject().SetActive(true);
    widget->SetAmount(amount);
    if (!useCollectLimit) return;
    float limit = CollectableManager::StorageLimitValue();
    // A storage of no capacity shows as full rather than dividing by zero.
    float fill = limit > 0.0f ? static_cast<float>(amount) / limit : (amount > 0 ? 1.0f : 0.0f);
    widget->SetFillAmount(fill);
}
