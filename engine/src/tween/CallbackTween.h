#pragma once
// A tween with nothing to show: a delayed call (its action runs when the wait is over), a callback
// on a sequence's timeline, or an empty stretch of one.
#include <functional>

#include "tween/TweenCore.h"

namespace engine {

class CallbackTween final : public TweenCore {
public:
    explicit CallbackTween(std::function<void()> action) : _action(std::move(action)) { ease = Ease::Linear; }

protected:
    void Apply(float, int) override {}
    void OnReachedEnd() override {
        if (_action) _action();
    }

private:
    std::function<void()> _action;
};

} // namespace engine
