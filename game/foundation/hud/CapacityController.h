#pragma once
// An amount held up to a capacity, shown as "amount/capacity" with a sign at full; the capacity may follow an
// upgrade.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/Upgradeable.h"

class CapacityController : public engine::Component {
public:
    float capacity = 10.0f;
    float amount = 0.0f;
    engine::Handle<engine::GameObject> maxSign;
    engine::Handle<engine::ui::Text> capacityText;
    engine::Handle<Upgradeable> upgradeable;

    /// False (nothing changes) when the amount would pass the capacity.
    bool TryIncreaseAmount(float increase);
    void SetAmount(float value);
    void SetCapacity(float value);
    void OnUpgraded();
    /// Loses the whole part of amount * p and returns it.
    int LosePercentage(float p);

private:
    void Refresh();
};
