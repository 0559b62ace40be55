/*
 * Checks mesh data: the built-in shapes' winding, normals and sizes, and what Mesh does with
 * indices, normals, UVs and combined parts. The shape tests build meshes through MeshPrimitives
 * and measure the result, while the Mesh tests feed in small hand-made vertex lists whose answers
 * can be worked out by hand. No Runtime is needed, since no game objects are involved.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"

using namespace engine;

namespace {

TEST(MeshPrimitives, EveryTriangleFacesOutAlongItsNormals) {
    // Relies on the enum running without gaps from 0 to Plane; a type added after Plane would not
    // be visited.
    for (int t = 0; t <= static_cast<int>(PrimitiveType::Plane); ++t) {
        auto type = static_cast<PrimitiveType>(t);
        MeshPtr m = MeshPrimitives::Create(type);
        ASSERT_GT(m->TriangleCount(), 0) << MeshPrimitives::Name(type);
        // Fatal on mismatch, because the loop below indexes the normals with vertex indices.
        ASSERT_EQ(m->Normals().size(), m->Vertices().size());
        ASSERT_EQ(m->UVDimension(0), 2);
        int facingIn = 0;
        const auto& v = m->Vertices();
        const auto& n = m->Normals();
        const auto& tri = m->Triangles();
        for (size_t i = 0; i < tri.size(); i += 3) {
            auto a = size_t(tri[i]), b = size_t(tri[i + 1]), c = size_t(tri[i + 2]);
            // The order of the edges matters: swapping them flips the face direction and every
            // triangle would count as facing in.
            Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
            if (face.SqrMagnitude() < 1e-12f) continue;  // pole slivers
            // Only the sign is used, so neither the face vector nor the summed normals need unit
            // length.
            if (Vector3::Dot(face, n[a] + n[b] + n[c]) <= 0.0f) ++facingIn;
            // Outward normals point away from the centre for these convex shapes.
            EXPECT_GT(Vector3::Dot(n[a], v[a]), -1e-4f) << MeshPrimitives::Name(type);
        }
        EXPECT_EQ(facingIn, 0) << MeshPrimitives::Name(type);
    }
}

TEST(MeshPrimitives, BoundsMatchTheirSizes) {
    struct Case {
        MeshPtr mesh;
        Vector3 size;
    };
    // Capsule height includes the round ends, so 2 stays 2. The hexagon with radius 1 measures 2
    // from corner to corner along x, but 2 * 0.8660254 = 1.732 between flat sides along z.
    const Case cases[] = {
        {MeshPrimitives::Box({2, 3, 4}), {2, 3, 4}},
        {MeshPrimitives::Sphere(0.5f), {1, 1, 1}},
        {MeshPrimitives::Capsule(0.5f, 2.0f), {1, 2, 1}},
        {MeshPrimitives::Cylinder(0.5f, 2.0f), {1, 2, 1}},
        {MeshPrimitives::Cone(0.5f, 1.0f), {1, 1, 1}},
        {MeshPrimitives::HexPrism(1.0f, 0.5f), {2, 0.5f, 2 * 0.8660254f}},
        {MeshPrimitives::Quad(2, 1), {2, 1, 0}},
        {MeshPrimitives::Plane(10, 4), {10, 0, 4}},
    };
    for (const Case& c : cases) {
        Vector3 s = c.mesh->GetBounds().Size();
        EXPECT_NEAR(s.x, c.size.x, 1e-3f) << c.mesh->Name();
        EXPECT_NEAR(s.y, c.size.y, 1e-3f) << c.mesh->Name();
        EXPECT_NEAR(s.z, c.size.z, 1e-3f) << c.mesh->Name();
        EXPECT_NEAR(c.mesh->GetBounds().center.Magnitude(), 0.0f, 1e-3f) << c.mesh->Name();
    }
}

TEST(Mesh, RefusesTrianglesOutsideTheVertexListAndFlagsShrunkVertices) {
    Mesh m("test");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // With three vertices the valid indices are 0 to 2. Index 3, a count that is not a multiple of
    // three and a negative index are each refused.
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_FALSE(m.SetTriangles({0, -1, 2}));
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
    EXPECT_TRUE(m.IndicesValid());
    // Replacing the vertices leaves the triangles as they were, so indices 1 and 2 now point past
    // the end.
    m.SetVertices({{0, 0, 0}});
    EXPECT_FALSE(m.IndicesValid());
}

TEST(Mesh, RecalculatesNormalsAndBoundsAndKeepsThreeComponentUvs) {
    Mesh m;
    // A quad in the xy plane wound clockwise as seen from -z: it faces -z.
    m.SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    // For the first triangle the edges (0, 2, 0) and (2, 2, 0) have the cross product (0, 0, -4),
    // hence the normal (0, 0, -1).
    ASSERT_TRUE(m.SetTriangles({0, 1, 2, 0, 2, 3}));
    m.RecalculateNormals();
    for (Vector3 n : m.Normals()) EXPECT_TRUE(n == Vector3(0, 0, -1));
    EXPECT_TRUE(m.GetBounds().Size() == Vector3(2, 2, 0));

    m.SetUVs(2, std::vector<Vector3>{{0, 0, 1}, {0, 1, 2}, {1, 1, 3}, {1, 0, 4}});
    EXPECT_EQ(m.UVDimension(2), 3);
    std::vector<Vector3> back;
    m.GetUVs(2, back);
    EXPECT_FLOAT_EQ(back[3].z, 4.0f);
    std::vector<Vector2> flat;
    // Three-component UVs can also be read as Vector2, which leaves out z.
    m.GetUVs(2, flat);
    EXPECT_FLOAT_EQ(flat[2].x, 1.0f);
    m.SetUVs(9, std::vector<Vector2>{});  // refused, no crash
    m.Clear();
    EXPECT_EQ(m.VertexCount(), 0);
    EXPECT_EQ(m.UVDimension(2), 0);
}

TEST(Mesh, CombinePlacesEveryPartByItsMatrix) {
    MeshPtr box = MeshPrimitives::Box();
    // Unit boxes centred at x -2 and 2 span -2.5 to 2.5, a width of 5. The null part adds nothing,
    // so the counts are exactly double.
    MeshPtr combined = Mesh::Combine({{box, Matrix4x4::Translate({-2, 0, 0})}, {box, Matrix4x4::Translate({2, 0, 0})},
                                      {nullptr, Matrix4x4::Identity()}});
    EXPECT_EQ(combined->VertexCount(), box->VertexCount() * 2);
    EXPECT_EQ(combined->TriangleCount(), box->TriangleCount() * 2);
    EXPECT_TRUE(combined->GetBounds().Size() == Vector3(5, 1, 1));
    EXPECT_TRUE(combined->IndicesValid());
}

} // namespace
