/*
 * Ties the daily gifts manager to its save record type through the shared persistence base, with
 * one override each for saving, loading and starting fresh.
 */
#pragma once
// Saves the daily gift's state.
#include <string>

#include "meta/DailyGiftsManager.h"
#include "foundation/PersistentDataBehaviour.h"
#include "meta/save/PDDailyGifts.h"

class DailyGiftsPDB : public PersistentDataBehaviour<PDDailyGifts, DailyGiftsManager> {
public:
    std::string SaveAndGetSerializedData() override;
    void LoadFromData(PDDailyGifts& record) override;
    void SetDefault() override;
};
