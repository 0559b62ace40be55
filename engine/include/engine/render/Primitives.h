#pragma once
// Placeholder objects: a primitive mesh with a mesh renderer and its own material in a plain colour.
#include <string>

#include "engine/math/Color.h"
#include "engine/render/MeshPrimitives.h"

namespace engine {

class GameObject;
class Transform;

class Primitives {
public:
    /// A new object with a MeshFilter (the shared primitive mesh) and a MeshRenderer whose material
    /// (lit, or unlit when `unlit`) has the colour.
    static GameObject& Create(PrimitiveType type, const std::string& name, Color color, Transform* parent = nullptr,
                              bool unlit = false);
};

} // namespace engine
