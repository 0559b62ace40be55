#pragma once
// One UI object under a pointer, as reported by a GraphicRaycaster. Results are sorted front first.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

class Graphic;
class GraphicRaycaster;

struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Handle<GraphicRaycaster> module;
    Vector2 screenPosition;
    bool worldSpace = false;   // overlay hits sort before world-space ones
    int sortingOrder = 0;      // canvas order: higher is in front
    int depth = 0;             // draw order within the canvas: higher is in front
    float distance = 0.0f;     // world space: camera distance, nearer is in front

    GameObject* Object() const { return gameObject.Get(); }
    bool IsValid() const { return gameObject.Get() != nullptr; }
    /// Front-first ordering.
    static bool InFrontOf(const RaycastResult& a, const RaycastResult& b);
};

} // namespace engine::ui
