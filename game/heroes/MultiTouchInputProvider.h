#pragma once
// The touch screen as a source: only the first finger (id 0) drives the events; other fingers are ignored.
// The mouse's left button counts as finger 0, and scripted input (--input-script) comes the same way.
#include <vector>

#include "heroes/AInputProvider.h"

class MultiTouchInputProvider : public AInputProvider {
public:
    /// While false a new finger is not taken (a drag elsewhere owns the screen); a release of a finger that was
    /// taken is still reported.
    bool canTouch = true;

    const std::vector<int>& RegisteredFingers() const { return _registeredFingers; }

protected:
    void Update() override;

private:
    std::vector<int> _registeredFingers;
};
