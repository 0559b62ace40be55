#pragma once
// The social network's client.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/ServiceClient.h"

namespace engine::services {

class ISocialService : public ServiceClient {
public:
    using InitAction = std::function<void()>;
    /// Called with false when the service's own screens cover the game, with true when it shows again.
    using HideAction = std::function<void(bool isGameShown)>;

    virtual bool IsInitialized() const = 0;
    /// Starts the service; `onInit` follows (IsInitialized then tells whether it worked).
    virtual void Init(InitAction onInit, HideAction onHide) = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
};

} // namespace engine::services
