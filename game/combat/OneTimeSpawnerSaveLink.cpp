/*
 * Hands the linked spawner to the save adapter; a missing link is logged.
 */
#include "combat/OneTimeSpawnerSaveLink.h"

#include "engine/log/Log.h"

void OneTimeSpawnerSaveLink::Initialize() {
    component = spawner;
    if (!component) engine::Log::Error("Save adapter " + Describe() + " is linked to no one-time spawner");
}
