#pragma once
// Reads and checks a controller file into an AnimatorController, collecting every fault with the
// file and the field it is in.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

class AnimatorControllerLoader {
public:
    static AnimatorController::LoadResult Parse(std::string_view jsonText, const std::string& sourceName);
};

} // namespace engine
