#pragma once
// Keeps an object at a target's position plus an offset (a pooled effect riding on an enemy, a label
// over a moving unit). The target is held weakly: a target that is destroyed is simply no longer followed.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Zubaris::Utilities {

class FollowTarget : public engine::Component {
public:
    /// Which phase moves the object: 0 every frame, 1 late in the frame, 2 every physics step.
    enum class UpdateType : int { Normal = 0, Late = 1, Fixed = 2 };

    engine::Handle<engine::Transform> followTarget;
    engine::Vector3 offset;
    UpdateType updateType = UpdateType::Late;
    /// Disabling the component forgets the target.
    bool autoStopFollow = true;

    void StartFollow(engine::Transform& target) { followTarget.Reset(&target); }
    void StopFollow() { followTarget.Reset(); }

protected:
    void Update() override {
        if (updateType == UpdateType::Normal) Follow();
    }
    void LateUpdate() override {
        if (updateType == UpdateType::Late) Follow();
    }
    void FixedUpdate() override {
        if (updateType == UpdateType::Fixed) Follow();
    }
    void OnDisable() override {
        if (autoStopFollow) StopFollow();
    }

private:
    void Follow() {
        if (engine::Transform* target = followTarget.Get()) GetTransform().SetPosition(target->Position() + offset);
    }
};

} // namespace Zubaris::Utilities
