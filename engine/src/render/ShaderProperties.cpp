/*
 * Stores shader values in a list of entries, one per property id, searched from the front. The
 * setters go through Put, which finds or adds the entry and fixes its kind; the getters return
 * false and leave the output alone when the id is missing or its kind does not fit. Each change
 * raises the version, so a user who remembers an earlier number can tell that the values may have
 * changed.
 */
#include "engine/render/ShaderProperties.h"

#include <algorithm>

namespace engine {

ShaderProperties::Entry* ShaderProperties::Find(int id) {
    for (auto& e : _entries)
        if (e.id == id) return &e;
    return nullptr;
}

const ShaderProperties::Entry* ShaderProperties::Find(int id) const {
    for (const auto& e : _entries)
        if (e.id == id) return &e;
    return nullptr;
}

// The returned reference points into the vector and may dangle after the next Put or Remove, so
// the setters write through it at once.
ShaderProperties::Entry& ShaderProperties::Put(int id, Kind kind) {
    // Raised even if the value set turns out to be the same as before.
    ++_version;
    Entry* e = Find(id);
    if (e == nullptr) {
        _entries.push_back(Entry{id, kind, {}, nullptr});
        e = &_entries.back();
    }
    // A name set once as a colour and later as a float takes the later kind.
    e->kind = kind;
    // Lets go of a texture stored earlier under this id, which would otherwise be kept alive
    // unused.
    if (kind != Kind::Texture) e->texture.reset();
    return *e;
}

void ShaderProperties::SetColor(int id, Color value) { Put(id, Kind::Color).value = Vector4(value); }
void ShaderProperties::SetFloat(int id, float value) { Put(id, Kind::Float).value = Vector4(value, 0, 0, 0); }
void ShaderProperties::SetVector(int id, Vector4 value) { Put(id, Kind::Vector).value = value; }
void ShaderProperties::SetTexture(int id, TexturePtr value) { Put(id, Kind::Texture).texture = std::move(value); }

bool ShaderProperties::TryGetColor(int id, Color& out) const {
    const Entry* e = Find(id);
    // Colours and vectors both fill four components, so either can be read as the other; a float
    // fills only x and is refused.
    if (e == nullptr || (e->kind != Kind::Color && e->kind != Kind::Vector)) return false;
    out = Color(e->value.x, e->value.y, e->value.z, e->value.w);
    return true;
}

bool ShaderProperties::TryGetFloat(int id, float& out) const {
    const Entry* e = Find(id);
    if (e == nullptr || e->kind != Kind::Float) return false;
    out = e->value.x;
    return true;
}

bool ShaderProperties::TryGetVector(int id, Vector4& out) const {
    const Entry* e = Find(id);
    if (e == nullptr || (e->kind != Kind::Vector && e->kind != Kind::Color)) return false;
    out = e->value;
    return true;
}

bool ShaderProperties::TryGetTexture(int id, TexturePtr& out) const {
    const Entry* e = Find(id);
    // A texture that was set to null still counts as found: the result is true and out becomes
    // null.
    if (e == nullptr || e->kind != Kind::Texture) return false;
    out = e->texture;
    return true;
}

bool ShaderProperties::Has(int id) const { return Find(id) != nullptr; }

void ShaderProperties::Remove(int id) {
    std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
    ++_version;
}

void ShaderProperties::Clear() {
    _entries.clear();
    ++_version;
}

} // namespace engine
