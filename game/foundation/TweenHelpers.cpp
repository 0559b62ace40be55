/*
 * Builds an integer counter tween whose callback may be empty.
 */
#include "foundation/TweenHelpers.h"

#include <memory>

#include "engine/tween/Tweens.h"

engine::Tween TweenHelpers::NumberChangeTween(int start, int final, float duration, std::function<void(int)> onUpdate) {
    // Shared ownership keeps the value alive for as long as the tween holds the callback.
    auto current = std::make_shared<int>(start);
    return engine::Tweens::Counter(start, final, duration, [current, onUpdate = std::move(onUpdate)](int value) {
        *current = value;
        if (onUpdate) onUpdate(value);
    });
}
