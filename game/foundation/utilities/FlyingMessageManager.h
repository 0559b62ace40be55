#pragma once
// Pooled floating texts that rise and fade. Only the call the health and hit-flash components make
// is declared here; the floating-message work completes the manager (and the text, which shows
// nothing until then).
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "foundation/Singleton.h"

namespace Zubaris::Utilities {

class FlyingMessageManager : public Singleton<FlyingMessageManager> {
public:
    /// Shows `text` at `point` in colour `c` at `scale`.
    virtual void ShowFlyingMessage(const std::string& /*text*/, engine::Vector3 /*point*/, engine::Color /*c*/,
                                   float /*scale*/) {}
};

} // namespace Zubaris::Utilities
