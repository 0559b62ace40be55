#pragma once
// Generated placeholder meshes, each centred on its origin with y up. Sizes are in world units;
// smooth shapes take a segment count (clamped to a sensible minimum). Shared() hands out one cached
// mesh per type at its default size: treat it as read-only (MeshFilter::GetMesh() copies it).
#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { HexPrism = 0, Box = 1, Sphere = 2, Capsule = 3, Cylinder = 4, Cone = 5, Quad = 6, Plane = 7 };

class MeshPrimitives {
public:
    /// Flat-topped hexagon (corners on +x and -x) of the given corner radius, extruded along y.
    static MeshPtr HexPrism(float radius = 0.5f, float height = 1.0f);
    static MeshPtr Box(Vector3 size = Vector3::One());
    static MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    /// Total height including both caps (at least twice the radius).
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    /// Base at -height/2, tip at +height/2.
    static MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    /// In the xy plane, facing -z (towards a camera that looks along +z).
    static MeshPtr Quad(float width = 1.0f, float height = 1.0f);
    /// In the xz plane, facing +y.
    static MeshPtr Plane(float width = 10.0f, float depth = 10.0f);

    /// A flat disc in the xz plane facing +y whose vertex colours fade from opaque white at the centre
    /// to transparent at the rim (an inner ring at `solidFraction` of the radius stays opaque): a soft
    /// spot for blended materials, such as a shadow under a unit.
    static MeshPtr SoftDisc(float radius = 0.5f, float solidFraction = 0.4f, int segments = 24);

    static MeshPtr Create(PrimitiveType type);
    static const MeshPtr& Shared(PrimitiveType type);
    static const char* Name(PrimitiveType type);
};

} // namespace engine
