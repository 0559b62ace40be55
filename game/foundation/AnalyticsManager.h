#pragma once
// The play-time milestone counter kept in the save. For now it only carries the index between the save and
// itself; the milestones and their per-frame check are completed by the device-settings work, which keeps
// this interface.
#include <cstdint>

#include "Singleton.h"

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    /// The next play-time milestone.
    std::int32_t ptEventSendTimeIndex = 0;

    /// Start-up (called by the game root): the index from SaveState.ptEventIndex.
    virtual void OnLoad();
    /// From the game root's save listener: SaveState.ptEventIndex = the index.
    virtual void Save();
};
