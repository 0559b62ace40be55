/*
 * Holds an amount against a capacity, and ends each change by redrawing the text and the sign.
 */
#include "foundation/hud/CapacityController.h"

#include <cmath>
#include <string>

bool CapacityController::TryIncreaseAmount(float increase) {
    // Reaching the capacity exactly is allowed: with 8 of 10, adding 2 succeeds and adding 3
    // changes nothing.
    if (amount + increase > capacity) return false;
    amount += increase;
    Refresh();
    return true;
}

void CapacityController::SetAmount(float value) {
    amount = value < capacity ? value : capacity;
    Refresh();
}

void CapacityController::SetCapacity(float value) {
    capacity = value;
    Refresh();
}

void CapacityController::OnUpgraded() {
    if (Upgradeable* u = upgradeable.Get()) capacity = static_cast<float>(u->GetCurrentValue());
    Refresh();
}

int CapacityController::LosePercentage(float p) {
    // Truncation keeps the loss whole: 7 * 0.5 = 3.5 loses 3 and leaves 4.
    int lost = static_cast<int>(std::trunc(amount * p));
    amount -= static_cast<float>(lost);
    Refresh();
    return lost;
}

void CapacityController::Refresh() {
    if (engine::GameObject* sign = maxSign.Get()) sign->SetActive(amount == capacity);
    auto whole = [](float v) {
        // Whole values print without decimals, so 5 gives "5" but 2.5 gives "2.500000".
        return std::floor(v) == v ? std::to_string(static_cast<long long>(v)) : std::to_string(v);
    };
    if (engine::ui::Text* text = capacityText.Get()) text->SetText(whole(amount) + "/" + whole(capacity));
}
