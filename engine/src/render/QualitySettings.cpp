/*
 * Forwards the quality level to the current RenderSystem, which stores it and clamps new values.
 */
#include "engine/render/QualitySettings.h"

#include "engine/render/RenderSystem.h"

namespace engine {

int QualitySettings::GetQualityLevel() { return RenderSystem::Get().QualityLevel(); }
void QualitySettings::SetQualityLevel(int level) { RenderSystem::Get().SetQualityLevel(level); }

} // namespace engine
