/*
 * Gathers UI triangles in shared vertex and index arrays, split into parts that each cover one run
 * of indices with one texture. New shapes extend the last part, so a texture must be set before
 * the shapes that use it.
 */
#include "engine/ui/UiMesh.h"

namespace engine::ui {

void UiMesh::Clear() {
    _vertices.clear();
    _indices.clear();
    _parts.clear();
    _texture.reset();
}

void UiMesh::SetTexture(const TexturePtr& texture) {
    if (texture == _texture && !_parts.empty()) return;
    _texture = texture;
    // A part with no indices yet is retextured, so switching textures twice in a row leaves no
    // empty part behind.
    if (!_parts.empty() && _parts.back().indexCount == 0) {
        _parts.back().texture = texture;
        return;
    }
    _parts.push_back({texture, static_cast<uint32_t>(_indices.size()), 0});
}

UiMeshPart& UiMesh::CurrentPart() {
    if (_parts.empty()) _parts.push_back({_texture, static_cast<uint32_t>(_indices.size()), 0});
    return _parts.back();
}

void UiMesh::AddQuad(const Vector2 (&p)[4], const Vector2 (&uv)[4], Color32 color) {
    // This reference stays valid because nothing below grows _parts.
    UiMeshPart& part = CurrentPart();
    auto base = static_cast<uint32_t>(_vertices.size());
    for (int i = 0; i < 4; ++i) _vertices.push_back({p[i], uv[i], color});
    // With base 4 this gives 4, 5, 6 and 6, 7, 4, so the corners must run around the outline.
    const uint32_t idx[6] = {base, base + 1, base + 2, base + 2, base + 3, base};
    _indices.insert(_indices.end(), idx, idx + 6);
    part.indexCount += 6;
}

void UiMesh::AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color) {
    const Vector2 p[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    const Vector2 uv[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    AddQuad(p, uv, color);
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    UiMeshPart& part = CurrentPart();
    auto base = static_cast<uint32_t>(_vertices.size());
    _vertices.push_back(a);
    _vertices.push_back(b);
    _vertices.push_back(c);
    _indices.push_back(base);
    _indices.push_back(base + 1);
    _indices.push_back(base + 2);
    part.indexCount += 3;
}

} // namespace engine::ui
