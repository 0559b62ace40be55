/*
 * Turns the engine's touch list into finger down, update and up events for finger 0, remembering
 * the finger between its Began and its Ended or Canceled.
 */
#include "heroes/MultiTouchInputProvider.h"

#include <algorithm>

#include "engine/input/Input.h"

void MultiTouchInputProvider::Update() {
    for (const engine::Touch& touch : engine::Input::Touches()) {
        engine::Vector3 position(touch.position.x, touch.position.y, 0.0f);
        // Taken before the switch, because the release branch erases the finger and still needs to
        // know whether it was held.
        bool registered =
            std::find(_registeredFingers.begin(), _registeredFingers.end(), touch.fingerId) != _registeredFingers.end();
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            // Only Began registers a finger, so one that lands while canTouch is false stays
            // ignored until it touches anew.
            if (canTouch && touch.fingerId == 0 && !registered) {
                _registeredFingers.push_back(touch.fingerId);
                InvokeOnFingerDown(position);
            }
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            if (touch.fingerId == 0 && registered) InvokeOnFingerUpdate(position);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            // Erased before the event, so listeners already see the finger as gone.
            std::erase(_registeredFingers, touch.fingerId);
            if (registered && touch.fingerId == 0) InvokeOnFingerUp(position);
            break;
        }
    }
}
