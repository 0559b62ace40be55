/*
 * Generates the basic solids and flat shapes as meshes. Each generator adds vertices with normals
 * and coordinates to a MeshBuilder, joins them by index, and lets Build hand the arrays to a Mesh.
 * Cap and SphereBands are the pieces that several shapes share. Solids are centred on the origin,
 * and Shared keeps one default mesh per type.
 */
#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Collects vertices and triangles; every triangle is wound so that it faces along the normals of
// its vertices (clockwise from outside), which keeps each generator free of winding bookkeeping.
class MeshBuilder {
public:
    // Returns the new vertex's index for use in Triangle and QuadFace. Equal positions are not
    // merged, which lets faces that meet at an edge keep different normals.
    int Vertex(Vector3 p, Vector3 n, Vector2 uv) {
        _v.push_back(p);
        _n.push_back(n);
        _uv.push_back(uv);
        return static_cast<int>(_v.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        Vector3 face = Vector3::Cross(_v[size_t(b)] - _v[size_t(a)], _v[size_t(c)] - _v[size_t(a)]);
        Vector3 outward = _n[size_t(a)] + _n[size_t(b)] + _n[size_t(c)];
        // For an upward cap with centre (0,0,0), a = (1,0,0) and b = (0,0,1), the cross product is
        // (0,-1,0) and its dot with the summed normals (0,3,0) is -3, so the last two corners
        // swap. Normals must therefore be right before a triangle is added.
        if (Vector3::Dot(face, outward) < 0.0f) std::swap(b, c);
        _t.insert(_t.end(), {a, b, c});
    }
    // The corners must go round the outline in either direction, as the quad is split along a-c; a
    // crossed order would fold it.
    void QuadFace(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Vertices go in first because the mesh checks the other arrays against them. The arrays are
    // moved out, so a builder serves for one mesh.
    MeshPtr Build(const char* name) {
        auto m = Mesh::Create(name);
        m->SetVertices(std::move(_v));
        m->SetNormals(std::move(_n));
        m->SetUVs(0, std::move(_uv));
        m->SetTriangles(std::move(_t));
        return m;
    }

private:
    std::vector<Vector3> _v, _n;
    std::vector<Vector2> _uv;
    std::vector<int> _t;
};

// A flat disc of `segments` corners at height y facing `up` (+1) or down (-1).
void Cap(MeshBuilder& b, float radius, float y, int segments, float facing, float angleOffset = 0.0f) {
    Vector3 n(0, facing, 0);
    int centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    int first = -1, prev = -1;
    for (int i = 0; i < segments; ++i) {
        float a = angleOffset + 2.0f * Mathf::PI * float(i) / float(segments);
        float c = std::cos(a), s = std::sin(a);
        int v = b.Vertex({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        if (prev >= 0) b.Triangle(centre, prev, v);
        if (first < 0) first = v;
        prev = v;
    }
    // Closes the ring: with 6 segments the loop makes five triangles and this one joins the last
    // corner to the first.
    b.Triangle(centre, prev, first);
}

} // namespace

// Each face has four vertices of its own, 24 in all, so that its normal stays flat up to the
// edges.
MeshPtr MeshPrimitives::Box(Vector3 size) {
    MeshBuilder b;
    Vector3 h = size * 0.5f;
    const std::array<Vector3, 6> normals{Vector3::Right(), Vector3::Left(), Vector3::Up(),
                                         Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
    for (const Vector3& n : normals) {
        // Two axes spanning the face.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::Right() : Vector3::Up();
        // u is Right for the top and bottom because Up would be parallel to n there and make this
        // cross product zero.
        Vector3 v = Vector3::Cross(n, u);
        // Picks a corner of the cube from -1 to 1, then scales it by the half size. For size
        // (2,4,6), n = (1,0,0), u = (0,1,0) and v = (0,0,1), corner(1,-1) is (1,1,-1), scaled to
        // (1,2,-3).
        auto corner = [&](float su, float sv) {
            Vector3 p = Vector3::Scale(n + u * su + v * sv, h);
            return b.Vertex(p, n, {(su + 1.0f) * 0.5f, (sv + 1.0f) * 0.5f});
        };
        // C++ does not fix the order in which these four calls run. That can change the numbering
        // of the vertices but not the shape, since each call returns its own index.
        b.QuadFace(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
    return b.Build("Box");
}

MeshPtr MeshPrimitives::HexPrism(float radius, float height) {
    MeshBuilder b;
    float top = height * 0.5f, bottom = -height * 0.5f;
    Cap(b, radius, top, 6, 1.0f);
    Cap(b, radius, bottom, 6, -1.0f);
    for (int i = 0; i < 6; ++i) {
        float a0 = Mathf::PI / 3.0f * float(i), a1 = Mathf::PI / 3.0f * float(i + 1);
        // The side's normal points along the middle of its arc, 30 degrees for the first side from
        // 0 to 60, and all four corners share it, which keeps the side flat.
        float mid = (a0 + a1) * 0.5f;
        Vector3 n(std::cos(mid), 0, std::sin(mid));
        Vector3 p0(radius * std::cos(a0), 0, radius * std::sin(a0));
        Vector3 p1(radius * std::cos(a1), 0, radius * std::sin(a1));
        int v0 = b.Vertex(p0 + Vector3(0, bottom, 0), n, {0, 0});
        int v1 = b.Vertex(p1 + Vector3(0, bottom, 0), n, {1, 0});
        int v2 = b.Vertex(p1 + Vector3(0, top, 0), n, {1, 1});
        int v3 = b.Vertex(p0 + Vector3(0, top, 0), n, {0, 1});
        b.QuadFace(v0, v1, v2, v3);
    }
    return b.Build("HexPrism");
}

namespace {

// Latitude-longitude bands from ring `first` to ring `last` of `rings` (0 is the south pole), lifted
// by `offset` along y; a capsule draws its two halves with opposite offsets.
void SphereBands(MeshBuilder& b, float radius, int segments, int rings, int first, int last, float offset) {
    std::vector<int> prevRow;
    for (int r = first; r <= last; ++r) {
        // Runs from -90 to 90 degrees: with 8 rings, r = 4 is the equator.
        float lat = -Mathf::PI * 0.5f + Mathf::PI * float(r) / float(rings);
        float y = std::sin(lat), ring = std::cos(lat);
        std::vector<int> row;
        // One more column than segments: the last repeats the first position but has u = 1 instead
        // of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float lon = 2.0f * Mathf::PI * float(s) / float(segments);
            Vector3 n(ring * std::cos(lon), y, ring * std::sin(lon));
            row.push_back(b.Vertex(n * radius + Vector3(0, offset, 0), n,
                                   {float(s) / float(segments), float(r) / float(rings)}));
        }
        // The first row has nothing below it to join and only becomes prevRow.
        if (!prevRow.empty())
            for (int s = 0; s < segments; ++s) {
                size_t i = size_t(s);
                // At a pole the whole row shares one point, so half of each quad would have no
                // area; one triangle per segment is enough there.
                if (r == 1) b.Triangle(prevRow[i], row[i + 1], row[i]);
                else if (r == rings) b.Triangle(prevRow[i], prevRow[i + 1], row[i]);
                else b.QuadFace(prevRow[i], prevRow[i + 1], row[i + 1], row[i]);
            }
        prevRow = std::move(row);
    }
}

} // namespace

MeshPtr MeshPrimitives::Sphere(float radius, int segments, int rings) {
    MeshBuilder b;
    // Low counts are raised to 4 rings and 6 segments, so the result always has volume for a
    // positive radius.
    int r = std::max(rings, 4);
    SphereBands(b, radius, std::max(segments, 6), r, 0, r, 0.0f);
    return b.Build("Sphere");
}

MeshPtr MeshPrimitives::Capsule(float radius, float height, int segments) {
    MeshBuilder b;
    // The height includes both round ends, so it cannot be less than the diameter. This keeps
    // halfGap from going negative and the halves from overlapping.
    height = std::max(height, radius * 2.0f);
    int seg = std::max(segments, 6);
    // 10 segments give 5 rings, raised to 6 by the next step.
    int rings = std::max(seg / 2, 4);
    if (rings % 2 != 0) ++rings;  // an even ring count puts a ring on the equator, where the halves part
    // Radius 0.5 and height 2 give 0.5: the half spheres sit around y = -0.5 and 0.5 and reach -1
    // and 1. At height 1 the gap is 0 and the equators meet, so no middle is built.
    float halfGap = height * 0.5f - radius;
    SphereBands(b, radius, seg, rings, 0, rings / 2, -halfGap);
    SphereBands(b, radius, seg, rings, rings / 2, rings, halfGap);
    if (halfGap > 0.0f) {
        // The straight middle joins the two equator rings.
        std::vector<int> lower, upper;
        for (int s = 0; s <= seg; ++s) {
            float lon = 2.0f * Mathf::PI * float(s) / float(seg);
            Vector3 n(std::cos(lon), 0, std::sin(lon));
            lower.push_back(b.Vertex(n * radius + Vector3(0, -halfGap, 0), n, {float(s) / float(seg), 0.25f}));
            upper.push_back(b.Vertex(n * radius + Vector3(0, halfGap, 0), n, {float(s) / float(seg), 0.75f}));
        }
        for (size_t s = 0; s < size_t(seg); ++s) b.QuadFace(lower[s], lower[s + 1], upper[s + 1], upper[s]);
    }
    return b.Build("Capsule");
}

MeshPtr MeshPrimitives::Cylinder(float radius, float height, int segments) {
    MeshBuilder b;
    int seg = std::max(segments, 6);
    float top = height * 0.5f, bottom = -height * 0.5f;
    std::vector<int> lower, upper;
    // The wall repeats its first column at the end for the texture seam, and its normals point
    // straight out so that it shades as round.
    for (int s = 0; s <= seg; ++s) {
        float lon = 2.0f * Mathf::PI * float(s) / float(seg);
        Vector3 n(std::cos(lon), 0, std::sin(lon));
        lower.push_back(b.Vertex(n * radius + Vector3(0, bottom, 0), n, {float(s) / float(seg), 0}));
        upper.push_back(b.Vertex(n * radius + Vector3(0, top, 0), n, {float(s) / float(seg), 1}));
    }
    for (size_t s = 0; s < size_t(seg); ++s) b.QuadFace(lower[s], lower[s + 1], upper[s + 1], upper[s]);
    // The caps use the same segment count as the wall, so their rims meet it without gaps.
    Cap(b, radius, top, seg, 1.0f);
    Cap(b, radius, bottom, seg, -1.0f);
    return b.Build("Cylinder");
}

MeshPtr MeshPrimitives::Cone(float radius, float height, int segments) {
    MeshBuilder b;
    int seg = std::max(segments, 6);
    float top = height * 0.5f, bottom = -height * 0.5f;
    float slant = std::sqrt(radius * radius + height * height);
    for (int s = 0; s < seg; ++s) {
        float a0 = 2.0f * Mathf::PI * float(s) / float(seg), a1 = 2.0f * Mathf::PI * float(s + 1) / float(seg);
        float mid = (a0 + a1) * 0.5f;
        // The normal is at right angles to the slope. For radius 3 and height 4, slant is 5 and
        // the normal at angle 0 is (0.8, 0.6, 0); its dot with the slope (-3, 4, 0) is -2.4 + 2.4
        // = 0.
        auto normal = [&](float a) {
            return Vector3(height * std::cos(a) / slant, radius / slant, height * std::sin(a) / slant);
        };
        int v0 = b.Vertex({radius * std::cos(a0), bottom, radius * std::sin(a0)}, normal(a0), {float(s) / float(seg), 0});
        int v1 = b.Vertex({radius * std::cos(a1), bottom, radius * std::sin(a1)}, normal(a1),
                          {float(s + 1) / float(seg), 0});
        // Each segment has its own tip, with the normal of its middle angle, because no single
        // normal suits the whole point.
        int tip = b.Vertex({0, top, 0}, normal(mid), {(float(s) + 0.5f) / float(seg), 1});
        b.Triangle(v0, v1, tip);
    }
    Cap(b, radius, bottom, seg, -1.0f);
    return b.Build("Cone");
}

MeshPtr MeshPrimitives::Quad(float width, float height) {
    MeshBuilder b;
    float w = width * 0.5f, h = height * 0.5f;
    // The quad stands in the z = 0 plane and faces Back; Triangle turns the winding to match.
    Vector3 n = Vector3::Back();
    b.QuadFace(b.Vertex({-w, -h, 0}, n, {0, 0}), b.Vertex({w, -h, 0}, n, {1, 0}), b.Vertex({w, h, 0}, n, {1, 1}),
               b.Vertex({-w, h, 0}, n, {0, 1}));
    return b.Build("Quad");
}

MeshPtr MeshPrimitives::Plane(float width, float depth) {
    MeshBuilder b;
    float w = width * 0.5f, d = depth * 0.5f;
    // Lies in the y = 0 plane facing up, with width along x and depth along z.
    Vector3 n = Vector3::Up();
    b.QuadFace(b.Vertex({-w, 0, -d}, n, {0, 0}), b.Vertex({w, 0, -d}, n, {1, 0}), b.Vertex({w, 0, d}, n, {1, 1}),
               b.Vertex({-w, 0, d}, n, {0, 1}));
    return b.Build("Plane");
}

// Builds a flat disc that is opaque up to an inner ring and fades to nothing at the rim through
// vertex alpha.
MeshPtr MeshPrimitives::SoftDisc(float radius, float solidFraction, int segments) {
    segments = std::max(segments, 6);
    radius = std::max(radius, 1e-4f);
    // Stopping at 0.99 keeps the inner ring inside the rim, so there is always a band to fade
    // across. Radius 2 with 0.75 puts the inner ring at 1.5.
    solidFraction = std::clamp(solidFraction, 0.0f, 0.99f);
    MeshBuilder b;
    const Vector3 n = Vector3::Up();
    const int centre = b.Vertex({0, 0, 0}, n, {0.5f, 0.5f});
    std::vector<int> inner, outer;
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * Mathf::PI * float(i) / float(segments);
        float c = std::cos(a), s = std::sin(a);
        float r = radius * solidFraction;
        inner.push_back(b.Vertex({r * c, 0, r * s}, n, {0.5f + 0.5f * solidFraction * c, 0.5f + 0.5f * solidFraction * s}));
        outer.push_back(b.Vertex({radius * c, 0, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}));
    }
    for (int i = 0; i < segments; ++i) {
        // Wraps the last corner back to the first. No seam column is needed, as the coordinates
        // follow the position on the disc and agree there.
        int j = (i + 1) % segments;
        b.Triangle(centre, inner[size_t(i)], inner[size_t(j)]);
        b.QuadFace(inner[size_t(i)], outer[size_t(i)], outer[size_t(j)], inner[size_t(j)]);
    }
    MeshPtr mesh = b.Build("SoftDisc");
    // Colours are set after Build because their count must match the vertices. The indices in
    // outer still hold, as Build keeps the order; alpha 0 there against 1 elsewhere makes the
    // fade.
    std::vector<Color> colours(mesh->Vertices().size(), Color::White());
    for (int v : outer) colours[size_t(v)] = Color(1, 1, 1, 0);
    mesh->SetColors(std::move(colours));
    return mesh;
}

MeshPtr MeshPrimitives::Create(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::HexPrism: return HexPrism();
    case PrimitiveType::Box: return Box();
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Capsule: return Capsule();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Cone: return Cone();
    case PrimitiveType::Quad: return Quad();
    case PrimitiveType::Plane: return Plane();
    }
    // Reached only by a value outside the listed types, which gets a box.
    return Box();
}

// Builds the mesh on first request and then returns the same one, so a change made through it
// reaches every user of that shape. A new type needs room in the cache, which has 8 places.
const MeshPtr& MeshPrimitives::Shared(PrimitiveType type) {
    static std::array<MeshPtr, 8> cache;
    MeshPtr& m = cache[static_cast<size_t>(type)];
    if (!m) m = Create(type);
    return m;
}

const char* MeshPrimitives::Name(PrimitiveType type) {
    // Indexed by the enum's value, so the names must keep the order of the enumerators.
    static const char* names[] = {"HexPrism", "Box", "Sphere", "Capsule", "Cylinder", "Cone", "Quad", "Plane"};
    return names[static_cast<int>(type)];
}

} // namespace engine
