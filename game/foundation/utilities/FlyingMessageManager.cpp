/*
 * Takes a message from the pool for each request and lets it play itself; when the pool gives
 * none, the request is dropped without an error.
 */
#include "foundation/utilities/FlyingMessageManager.h"

#include "engine/math/Quaternion.h"

namespace Zubaris::Utilities {

FlyingMessage* FlyingMessageManager::Next(engine::Vector3 point) {
    return pool.GetNextObject(point + showOffset, engine::Quaternion::Identity());
}

void FlyingMessageManager::ShowFlyingMessage(const std::string& text, engine::Vector3 point, engine::Color c,
                                             float scale) {
    // The offset is added to the original point again, not to the spawned position, so it counts
    // once.
    if (FlyingMessage* message = Next(point)) message->Show(text, point + showOffset, c, scale);
}

void FlyingMessageManager::ShowFlyingMessage(const std::string& text, engine::Vector3 point, float scale) {
    if (FlyingMessage* message = Next(point)) message->Show(text, point + showOffset, scale);
}

void FlyingMessageManager::ShowFlyingMessage(engine::Vector3 point) { ShowFlyingMessage(defaultText, point, 1.0f); }

// Skips handles whose message is gone and spawned messages that are waiting in the pool.
int FlyingMessageManager::PlayingCount() const {
    int playing = 0;
    for (const auto& handle : pool.SpawnedObjects())
        if (const FlyingMessage* message = handle.Get(); message != nullptr && !message->IsAvailableInPool()) ++playing;
    return playing;
}

} // namespace Zubaris::Utilities
