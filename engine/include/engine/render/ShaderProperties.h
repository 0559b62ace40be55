#pragma once
// Named shader inputs (colours, floats, vectors, textures) held by materials and property blocks.
// Names map once to integer ids (Shader::PropertyToID); lookups by id are cheap.
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ShaderProperties {
public:
    void SetColor(int id, Color value);
    void SetFloat(int id, float value);
    void SetVector(int id, Vector4 value);
    void SetTexture(int id, TexturePtr value);

    /// Each returns false and leaves `out` alone when the property is not set here.
    bool TryGetColor(int id, Color& out) const;
    bool TryGetFloat(int id, float& out) const;
    bool TryGetVector(int id, Vector4& out) const;
    bool TryGetTexture(int id, TexturePtr& out) const;

    bool Has(int id) const;
    void Remove(int id);
    void Clear();
    bool IsEmpty() const { return _entries.empty(); }
    /// Increases on every change; draw caches compare it.
    uint64_t Version() const { return _version; }

private:
    enum class Kind { Color, Float, Vector, Texture };
    struct Entry {
        int id;
        Kind kind;
        Vector4 value;  // colours and floats are kept here too
        TexturePtr texture;
    };
    Entry* Find(int id);
    const Entry* Find(int id) const;
    Entry& Put(int id, Kind kind);

    std::vector<Entry> _entries;
    uint64_t _version = 1;
};

} // namespace engine
