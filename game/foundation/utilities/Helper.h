#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Zubaris::Utilities {

/// A scene-wide service for delayed calls, made on first use when the scene has none.
class Helper : public engine::Component {
public:
    using InvokerDelegate = std::function<void()>;

    bool isApplicationQuitting = false;

    /// The cached helper when it still exists, else the scene's one, else a new object "Helper".
    static Helper& Instance();
    /// Calls `func` once after `time` seconds of game time (dropped if the helper goes first).
    void Invoker(InvokerDelegate func, float time);
    /// The name of the scene at that build index, without folder or extension ("" when there is none).
    static std::string GetSceneName(int buildIndex);

protected:
    void OnApplicationQuit() override { isApplicationQuitting = true; }

private:
    static engine::Handle<Helper>& instance();
};

} // namespace Zubaris::Utilities
