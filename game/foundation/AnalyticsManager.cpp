/*
 * Copies the play-time event index between this object and the save state; without a SaveManager
 * nothing is copied.
 */
#include "AnalyticsManager.h"

#include "SaveManager.h"

void AnalyticsManager::OnLoad() {
    if (SaveManager* saveManager = SaveManager::Instance()) ptEventSendTimeIndex = saveManager->state.ptEventIndex;
}

void AnalyticsManager::Save() {
    if (SaveManager* saveManager = SaveManager::Instance()) saveManager->state.ptEventIndex = ptEventSendTimeIndex;
}
