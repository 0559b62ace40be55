#pragma once
#include <string>

namespace Zubaris::Utilities {

/// An animation-controller parameter name with its hash, computed on first use.
class AnimationParameterHashPair {
public:
    std::string name;

    AnimationParameterHashPair() = default;
    explicit AnimationParameterHashPair(std::string name_) : name(std::move(name_)) {}

    /// The animator's hash of `name`, computed once and kept.
    int Hash();

private:
    int _hash = 0;
};

} // namespace Zubaris::Utilities
