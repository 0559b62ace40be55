/*
 * Fills, resets and range-checks the fields of the saved game. Dates are held in packed form, so
 * they are packed on each write and unpacked again for comparison.
 */
#include "SaveState.h"

#include "OnlineTimeManager.h"
#include "foundation/save/SavedValueCheck.h"

void SaveState::SaveDate() { savedDate = OnlineTimeManager::InterpolatedUtcNow().ToPacked(); }

bool SaveState::CheckAndSaveFirstLogInTimeToday() {
    DateTime now = OnlineTimeManager::InterpolatedUtcNow();
    DateTime last = DateTime::FromPacked(firstLogInTimeToday);
    // A rolling interval, not a calendar day: exactly 24 hours after the last firing still returns
    // false.
    if (now.Ticks() - last.Ticks() > DateTime::TicksPerDay) {
        firstLogInTimeToday = now.ToPacked();
        return true;
    }
    return false;
}

void SaveState::LoadPreCreatedSaveState() {
    inGamePersistantData.emplace();
    savedLevelDatas.clear();
    ptEventIndex = 0;
}

int SaveState::Sanitize() {
    SavedValueCheck check("save record");
    check.AtLeast(currentPlayerEXP, 0, "currentPlayerEXP");
    check.AtLeast(ptEventIndex, 0, "ptEventIndex");
    check.AtLeast(playedTime, 0.0f, "playedTime");
    return check.Fixes();
}
