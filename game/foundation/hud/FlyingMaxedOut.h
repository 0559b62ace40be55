#pragma once
// A "MAX" badge that flies up from a point for two seconds of game time; a second request meanwhile is ignored.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

class FlyingMaxedOut : public engine::Component {
public:
    static constexpr float ShowDuration = 2.0f;

    engine::Handle<engine::Animator> animator;

    void Show(engine::Vector3 position);
    bool IsShowing() const { return _isShowing; }

private:
    bool _isShowing = false;
    engine::Tween _hide;
};
