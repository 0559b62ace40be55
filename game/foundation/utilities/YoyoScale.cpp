/*
 * Advances the lerper by the frame's delta time and applies the result as local scale.
 */
#include "foundation/utilities/YoyoScale.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Zubaris::Utilities {

void YoyoScale::Update() { GetTransform().SetLocalScale(scaleLerper.Step(engine::Time::DeltaTime())); }

} // namespace Zubaris::Utilities
