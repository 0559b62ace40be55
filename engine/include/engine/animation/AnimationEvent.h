#pragma once
// One animation event of a state's clip: at a normalised time of the clip, call the receivers
// registered under `functionName` on the animator's object, with this record as the argument.
#include <string>

namespace engine {

struct AnimationEvent {
    std::string functionName;     ///< receivers are registered under this name
    std::string stringParameter;  ///< "" when the content gives none
    float floatParameter = 0.0f;
    int intParameter = 0;
    float time = 0.0f;            ///< [Limit: 0..1] normalised time in the clip
    /// Also delivered when the state is left (by a transition or Play) before this event was
    /// reached in the current pass through the clip. For closing events such as "the attack is
    /// over", which the listener must never miss.
    bool fireOnExit = false;
    int functionHash = 0;         ///< Animator::StringToHash(functionName)
};

} // namespace engine
