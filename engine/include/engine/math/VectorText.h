#pragma once
// Points as log lines show them: "(1.00, 2.00, 3.00)".
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

std::string VectorText(Vector3 v);

} // namespace engine
