/*
 * Holds vertex data, eight texture coordinate channels and a triangle list, and derives bounds and
 * normals from them. Vertices must be set first, because the other setters check their counts or
 * indices against them and refuse what does not fit, keeping the old data. Setters that accept
 * their input raise _version, as do RecalculateNormals and Clear. Combine builds a new mesh
 * through these same setters.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

// Normals, colours, coordinates and triangles stay as they were, so set them again when the vertex
// count changes. The bounds are not refreshed here either.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    ++_version;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    // An empty list is accepted and removes the normals.
    if (!normals.empty() && normals.size() != _vertices.size()) {
        Log::Error("Mesh '" + _name + "': normal count does not match the vertex count");
        return;
    }
    _normals = std::move(normals);
    ++_version;
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!colors.empty() && colors.size() != _vertices.size()) {
        Log::Error("Mesh '" + _name + "': colour count does not match the vertex count");
        return;
    }
    _colors = std::move(colors);
    ++_version;
}

// Logs a bad channel for the setters; the getters make their own silent check and return nothing
// for it.
bool Mesh::ValidChannel(int channel) const {
    if (channel >= 0 && channel < MaxUVChannels) return true;
    Log::Error("Mesh '" + _name + "': texture channel " + std::to_string(channel) + " is outside 0-7");
    return false;
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
    if (!ValidChannel(channel)) return;
    if (!uvs.empty() && uvs.size() != _vertices.size()) {
        Log::Error("Mesh '" + _name + "': texture coordinate count does not match the vertex count");
        return;
    }
    UVChannel& c = _uvs[channel];
    c.values.resize(uvs.size());
    // Both overloads store three components, and dimension remembers how many were given: 0 for an
    // empty channel, else 2 or 3.
    for (size_t i = 0; i < uvs.size(); ++i) c.values[i] = Vector3(uvs[i].x, uvs[i].y, 0.0f);
    c.dimension = uvs.empty() ? 0 : 2;
    ++_version;
}

void Mesh::SetUVs(int channel, const std::vector<Vector3>& uvs) {
    if (!ValidChannel(channel)) return;
    if (!uvs.empty() && uvs.size() != _vertices.size()) {
        Log::Error("Mesh '" + _name + "': texture coordinate count does not match the vertex count");
        return;
    }
    UVChannel& c = _uvs[channel];
    c.values = uvs;
    c.dimension = uvs.empty() ? 0 : 3;
    ++_version;
}

int Mesh::UVDimension(int channel) const {
    if (channel < 0 || channel >= MaxUVChannels) return 0;
    return _uvs[channel].dimension;
}

void Mesh::GetUVs(int channel, std::vector<Vector2>& out) const {
    out.clear();
    if (channel < 0 || channel >= MaxUVChannels) return;
    // Drops the third component of a channel that was set with Vector3 values.
    for (const Vector3& v : _uvs[channel].values) out.emplace_back(v.x, v.y);
}

void Mesh::GetUVs(int channel, std::vector<Vector3>& out) const {
    out.clear();
    if (channel < 0 || channel >= MaxUVChannels) return;
    out = _uvs[channel].values;
}

std::vector<Vector2> Mesh::Uv() const {
    std::vector<Vector2> out;
    GetUVs(0, out);
    return out;
}

// Checks the whole list before storing any of it, so a false return leaves the old triangles in
// place. With 4 vertices, index 3 passes and index 4 is refused.
bool Mesh::SetTriangles(std::vector<int> triangles, bool calculateBounds) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + _name + "': the triangle list length is not a multiple of 3");
        return false;
    }
    // Stays -1 for an empty list, which is accepted.
    int maxIndex = -1;
    for (int i : triangles) {
        if (i < 0 || i >= static_cast<int>(_vertices.size())) {
            Log::Error("Mesh '" + _name + "': triangle index " + std::to_string(i) + " is outside the " +
                       std::to_string(_vertices.size()) + " vertices");
            return false;
        }
        maxIndex = std::max(maxIndex, i);
    }
    _triangles = std::move(triangles);
    _maxIndex = maxIndex;
    ++_version;
    if (calculateBounds) RecalculateBounds();
    return true;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Both corners start at a real vertex: x values 3 and 5 give 3 to 5, where a start at zero
    // would give 0 to 5.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (const Vector3& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_vertices.size(), Vector3::Zero());
    // SetVertices may have shortened the vertex list since the triangles were checked. If the
    // indices no longer fit, no triangle is read and the sums stay zero.
    if (IndicesValid()) {
        for (size_t t = 0; t + 2 < _triangles.size(); t += 3) {
            auto a = static_cast<size_t>(_triangles[t]), b = static_cast<size_t>(_triangles[t + 1]),
                 c = static_cast<size_t>(_triangles[t + 2]);
            // Clockwise from the front: this cross product points out of the front face. Its length
            // is twice the area, which weights larger triangles more.
            Vector3 n = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    // Each sum holds the faces that share the vertex, so normalizing gives their area-weighted
    // average direction.
    for (Vector3& n : normals) n = n.Normalized();
    _normals = std::move(normals);
    ++_version;
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _colors.clear();
    for (auto& c : _uvs) c = UVChannel{};
    _triangles.clear();
    _maxIndex = -1;
    _bounds = Bounds();
    ++_version;
}

// Merges the instances into one mesh in the space their transforms lead to. Null meshes are
// skipped; colours and channels other than 0 are not carried over.
MeshPtr Mesh::Combine(const std::vector<CombineInstance>& instances, std::string name) {
    auto out = Mesh::Create(std::move(name));
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    // Normals and coordinates are kept only if every mesh has them. One mesh without would leave
    // the list shorter than the vertices, and the setter would refuse it.
    bool allNormals = true, allUvs = true;
    for (const auto& inst : instances)
        if (inst.mesh) {
            allNormals = allNormals && !inst.mesh->Normals().empty();
            allUvs = allUvs && inst.mesh->UVDimension(0) != 0;
        }
    for (const auto& inst : instances) {
        if (!inst.mesh) continue;
        const Mesh& m = *inst.mesh;
        // Indices shift by the vertices already added: after a mesh of 4, index 2 of the next
        // becomes 6.
        int base = static_cast<int>(vertices.size());
        for (const Vector3& v : m.Vertices()) vertices.push_back(inst.transform.MultiplyPoint3x4(v));
        if (allNormals) {
            // Normals go through the inverse transpose so that non-uniform scale keeps them upright.
            Matrix4x4 normalMatrix = inst.transform.Inverse().Transpose();
            for (const Vector3& n : m.Normals()) normals.push_back(normalMatrix.MultiplyVector(n).Normalized());
        }
        if (allUvs) {
            std::vector<Vector2> part;
            m.GetUVs(0, part);
            uvs.insert(uvs.end(), part.begin(), part.end());
        }
        if (m.IndicesValid())
            for (int i : m.Triangles()) triangles.push_back(base + i);
    }
    out->SetVertices(std::move(vertices));
    if (allNormals) out->SetNormals(std::move(normals));
    if (allUvs) out->SetUVs(0, std::move(uvs));
    out->SetTriangles(std::move(triangles));
    return out;
}

} // namespace engine
