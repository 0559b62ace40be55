/*
 * Orders hits front-most first, by space, sorting order, distance for world hits, then depth;
 * equal hits give false, as sorting requires.
 */
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

bool RaycastResult::InFrontOf(const RaycastResult& a, const RaycastResult& b) {
    if (a.worldSpace != b.worldSpace) return !a.worldSpace;  // overlays cover the world
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.worldSpace && a.distance != b.distance) return a.distance < b.distance;
    return a.depth > b.depth;
}

} // namespace engine::ui
