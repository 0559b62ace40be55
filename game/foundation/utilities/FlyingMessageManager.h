#pragma once
// Pooled floating texts that rise from a point in the world and fade: "+1" when a resource lands, "+N EXP",
// "LEVEL UP!", damage and healing numbers.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "foundation/Pool.h"
#include "foundation/Singleton.h"
#include "foundation/utilities/FlyingMessage.h"

namespace Zubaris::Utilities {

class FlyingMessageManager : public Singleton<FlyingMessageManager> {
public:
    Pool<FlyingMessage> pool;
    /// Added to every requested point.
    engine::Vector3 showOffset;
    std::string defaultText = "+1";

    /// Shows `text` at `point` + showOffset in colour `c` at `scale`.
    virtual void ShowFlyingMessage(const std::string& text, engine::Vector3 point, engine::Color c, float scale);
    /// The same in the message's own colour.
    virtual void ShowFlyingMessage(const std::string& text, engine::Vector3 point, float scale);
    /// The default text at scale 1.
    virtual void ShowFlyingMessage(engine::Vector3 point);

    /// Messages out of the pool, rising.
    int PlayingCount() const;

protected:
    void OnStart() override { pool.Initialize(); }

private:
    FlyingMessage* Next(engine::Vector3 point);
};

} // namespace Zubaris::Utilities
