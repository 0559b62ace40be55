/*
 * Points the base adapter at the linked cost; logs when unset.
 */
#include "world/UnlockByResourceSaveLink.h"

#include "engine/log/Log.h"

void UnlockByResourceSaveLink::Initialize() {
    component = cost;
    if (!component) engine::Log::Error("Save adapter " + Describe() + " is linked to no cost");
}
