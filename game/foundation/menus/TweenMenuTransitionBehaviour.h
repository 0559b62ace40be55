#pragma once
// A transition that tweens the menu in and out. Menus animate on real time: a menu that slows the game
// (time scale 0.0001) still opens in its stated duration.
#include "engine/tween/Tween.h"
#include "foundation/menus/MenuTransitionBehaviour.h"

class TweenMenuTransitionBehaviour : public MenuTransitionBehaviour {
public:
    float openDuration = 0.25f;   ///< [Units: real seconds] [Limit: >= 0]
    float closeDuration = 0.2f;   ///< [Units: real seconds] [Limit: >= 0]
    engine::Tween tween;          ///< the running tween (may be empty)

    /// Activates the object, stops a running tween where it stands and starts the opening one.
    void ToggleOn() override;
    /// Stops a running tween and starts the closing one, which deactivates the object at its end.
    void ToggleOff() override;
    /// The tween towards shown (`flag`) or hidden in `duration` real seconds; an empty tween when the
    /// transition has nothing to animate.
    virtual engine::Tween TweenFunction(bool flag, float duration) = 0;

protected:
    void OnDestroy() override;

private:
    void StopTween();
};
