#pragma once
// Triangle mesh data: positions, normals, optional colours, up to 8 texture-coordinate channels of
// 2 or 3 components, and one triangle list. Front faces wind clockwise as seen from outside (y up,
// +z forward). Plain data: whoever draws uploads it when Version() changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

/// One mesh placed by a matrix, for Mesh::Combine.
struct CombineInstance {
    MeshPtr mesh;
    Matrix4x4 transform;
};

class Mesh {
public:
    static constexpr int MaxUVChannels = 8;

    explicit Mesh(std::string name = {}) : _name(std::move(name)) {}
    static MeshPtr Create(std::string name = {}) { return std::make_shared<Mesh>(std::move(name)); }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    int VertexCount() const { return static_cast<int>(_vertices.size()); }

    /// Empty, or one per vertex (a list of another length is refused with a log line).
    const std::vector<Vector3>& Normals() const { return _normals; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Color>& Colors() const { return _colors; }
    void SetColors(std::vector<Color> colors);

    /// Texture coordinates of a channel (0-7) with 2 or 3 components per vertex.
    void SetUVs(int channel, std::vector<Vector2> uvs);
    void SetUVs(int channel, const std::vector<Vector3>& uvs);
    /// 0 when the channel is empty, else 2 or 3.
    int UVDimension(int channel) const;
    /// The channel as 2-component values (a third component is dropped).
    void GetUVs(int channel, std::vector<Vector2>& out) const;
    /// The channel as 3-component values (2-component channels read z = 0).
    void GetUVs(int channel, std::vector<Vector3>& out) const;
    /// Channel 0 as 2-component values.
    std::vector<Vector2> Uv() const;
    void SetUv(std::vector<Vector2> uvs) { SetUVs(0, std::move(uvs)); }

    /// Indices into the vertex list, three per triangle. A list whose length is not a multiple of 3,
    /// or with an index outside the vertex list, is refused with a log line.
    const std::vector<int>& Triangles() const { return _triangles; }
    bool SetTriangles(std::vector<int> triangles, bool calculateBounds = true);
    int TriangleCount() const { return static_cast<int>(_triangles.size() / 3); }
    /// Every index is inside the vertex list (vertices may have shrunk after the triangles were set).
    bool IndicesValid() const { return _maxIndex < static_cast<int>(_vertices.size()); }

    const Bounds& GetBounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }
    void RecalculateBounds();
    /// Smooth normals: each vertex gets the area-weighted mean of its triangles' face normals.
    void RecalculateNormals();
    /// Removes all vertex data and triangles.
    void Clear();

    /// One mesh holding every instance's vertices and triangles, placed by its matrix (normals are
    /// carried when every part has them; texture channel 0 likewise). Null meshes are skipped.
    static MeshPtr Combine(const std::vector<CombineInstance>& instances, std::string name = {});

    /// Increases on every change.
    uint64_t Version() const { return _version; }

private:
    struct UVChannel {
        int dimension = 0;
        std::vector<Vector3> values;
    };
    bool ValidChannel(int channel) const;

    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    UVChannel _uvs[MaxUVChannels];
    std::vector<int> _triangles;
    int _maxIndex = -1;
    Bounds _bounds;
    uint64_t _version = 1;
};

} // namespace engine
