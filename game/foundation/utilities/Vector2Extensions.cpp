/*
 * Formats a 2D vector as labelled text and writes that same text to the log at info level, with
 * NumberText turning each component into digits.
 */
#include "foundation/utilities/Vector2Extensions.h"

#include "engine/log/Log.h"
#include "foundation/utilities/NumberText.h"

namespace Zubaris::Utilities {

std::string Vector2Extensions::ToNicerString(engine::Vector2 vector, const std::string& vectorName) {
    return vectorName + " x: " + NumberText::Float(vector.x) + " , y: " + NumberText::Float(vector.y);
}

void Vector2Extensions::DebugLog(engine::Vector2 vector, const std::string& vectorName) {
    engine::Log::Info(ToNicerString(vector, vectorName));
}

} // namespace Zubaris::Utilities
