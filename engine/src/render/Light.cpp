/*
 * Takes the light's direction from its transform's forward axis and keeps it registered with
 * RenderSystem while enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Vector3 Light::Direction() const { return GetTransform().Forward(); }
void Light::OnEnable() { RenderSystem::Get().Register(*this); }
void Light::OnDisable() { RenderSystem::Get().Unregister(*this); }

} // namespace engine
