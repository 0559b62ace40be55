#pragma once
#include <functional>

#include "engine/tween/Tween.h"

/// Counting number tweens for menus.
class TweenHelpers {
public:
    /// Counts an integer from `start` to `final` over `duration` seconds; every value the tween sets is
    /// kept as the current one and handed to `onUpdate`. Chain ease or delay onto the returned tween.
    static engine::Tween NumberChangeTween(int start, int final, float duration, std::function<void(int)> onUpdate);
};
