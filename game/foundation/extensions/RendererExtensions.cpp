/*
 * Tests a renderer's bounding box against a camera's frustum planes; other geometry in between is
 * not considered, so a fully covered renderer can still count as visible.
 */
#include "foundation/extensions/RendererExtensions.h"

#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Renderer.h"

namespace Kelvo::Extensions {

bool RendererExtensions::IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera& camera) {
    return engine::GeometryUtility::TestPlanesAABB(engine::GeometryUtility::CalculateFrustumPlanes(camera),
                                                   renderer.WorldBounds());
}

} // namespace Kelvo::Extensions
