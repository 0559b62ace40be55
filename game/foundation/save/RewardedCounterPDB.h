#pragma once
// Saves one rewarded button's use count and period start.
#include <string>

#include "foundation/RewardedCounterDataController.h"
#include "foundation/PersistentDataBehaviour.h"
#include "foundation/save/PDRewardedCounter.h"

class RewardedCounterPDB : public PersistentDataBehaviour<PDRewardedCounter, RewardedCounterDataController> {
public:
    std::string SaveAndGetSerializedData() override;
    void LoadFromData(PDRewardedCounter& record) override;
    void SetDefault() override;
};
