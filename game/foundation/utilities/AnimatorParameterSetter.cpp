/*
 * Pushes one float into the animator beside it on the first frame, either fixed or drawn from a
 * range; without an animator it logs an error and stops.
 */
#include "foundation/utilities/AnimatorParameterSetter.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace Zubaris::Utilities {

void AnimatorParameterSetter::OnStart() {
    auto* animator = GetComponent<engine::Animator>();
    if (animator == nullptr) {
        engine::Log::Error("AnimatorParameterSetter on " + GetGameObject().Name() + " has no animator");
        return;
    }
    animator->SetFloat(key, randomValue ? valueRange.GetRandomInRange() : parameterValue);
}

} // namespace Zubaris::Utilities
