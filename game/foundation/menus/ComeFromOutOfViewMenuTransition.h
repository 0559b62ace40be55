#pragma once
// Slides the menu's panel in from outside one edge of the screen and back out again. The menu's object
// is hidden once it has slid out, so a closed menu can neither be seen nor pressed.
#include "engine/math/Vector2.h"
#include "foundation/menus/TweenMenuTransitionBehaviour.h"

class ComeFromOutOfViewMenuTransition : public TweenMenuTransitionBehaviour {
public:
    enum class Direction { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    Direction fromDirection = Direction::Bottom;

    /// Remembers where the panel rests when shown.
    void Initialize() override;
    engine::Tween TweenFunction(bool flag, float duration) override;

    /// The panel's resting position shifted out of view towards `fromDirection` (one screen of the
    /// canvas in that direction).
    engine::Vector2 OutOfViewPosition() const;

private:
    engine::Vector2 _shownPosition;
    bool _initialized = false;
};
