/*
 * Moves the badge to the requested point and runs its animator until a delayed call stops it and
 * clears the flag that turns further requests away.
 */
#include "foundation/hud/FlyingMaxedOut.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void FlyingMaxedOut::Show(engine::Vector3 position) {
    if (_isShowing) return;
    _isShowing = true;
    GetTransform().SetPosition(position);
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
    engine::Handle<FlyingMaxedOut> self(this);
    _hide = engine::Tweens::DelayedCall(ShowDuration, [self] {
        FlyingMaxedOut* f = self.Get();
        // The badge may be destroyed before the delay ends.
        if (f == nullptr) return;
        if (engine::Animator* a = f->animator.Get()) a->SetEnabled(false);
        f->_isShowing = false;
    }, false).SetTarget(this);
}
