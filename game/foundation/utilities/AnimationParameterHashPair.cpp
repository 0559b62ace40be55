/*
 * Hashes a parameter name lazily, with 0 standing for a hash not yet computed.
 */
#include "foundation/utilities/AnimationParameterHashPair.h"

#include "engine/animation/Animator.h"

namespace Zubaris::Utilities {

int AnimationParameterHashPair::Hash() {
    if (_hash == 0) _hash = engine::Animator::StringToHash(name);
    return _hash;
}

} // namespace Zubaris::Utilities
