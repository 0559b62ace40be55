/*
 * Supplies the built-in shaders by kind or by name and turns property names into small integer
 * ids. PropertyToID gives a name an id when it first sees it and the same id ever after, so
 * properties can be compared as numbers; IdToName goes back through the same table.
 */
#include "engine/render/Shader.h"

#include <array>
#include <string>
#include <unordered_map>

#include "engine/log/Log.h"

namespace engine {

namespace {

struct PropertyTable {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

// Made on first use, so static objects elsewhere can ask for ids whatever the order of
// initialisation.
PropertyTable& Properties() {
    static PropertyTable table;
    return table;
}

} // namespace

const Shader& Shader::Get(ShaderKind kind) {
    // Indexed by the value of the kind, so the entries must stand in the order of ShaderKind.
    static const std::array<Shader, 6> shaders{
        Shader("Lit", ShaderKind::Lit),           Shader("Unlit", ShaderKind::Unlit),
        Shader("Particle", ShaderKind::Particle), Shader("Sprite", ShaderKind::Sprite),
        Shader("Text", ShaderKind::Text),         Shader("Line", ShaderKind::Line)};
    return shaders[static_cast<size_t>(kind)];
}

const Shader* Shader::Find(std::string_view name) {
    // Relies on Line being the last kind; one added after it would not be found.
    for (int k = 0; k <= static_cast<int>(ShaderKind::Line); ++k) {
        const Shader& s = Get(static_cast<ShaderKind>(k));
        if (s.Name() == name) return &s;
    }
    Log::Warning("Shader not found: " + std::string(name));
    return nullptr;
}

int Shader::PropertyToID(std::string_view name) {
    PropertyTable& t = Properties();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    // The next id is the number of names so far, which makes an id the index into names: 0, 1, 2
    // without gaps.
    int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::IdToName(int id) {
    static const std::string unknown;
    const PropertyTable& t = Properties();
    if (id < 0 || static_cast<size_t>(id) >= t.names.size()) return unknown;
    return t.names[static_cast<size_t>(id)];
}

int Shader::BaseColorId() {
    static const int id = PropertyToID("_BaseColor");
    return id;
}
int Shader::BaseMapId() {
    static const int id = PropertyToID("_BaseMap");
    return id;
}
int Shader::EmissiveId() {
    static const int id = PropertyToID("_Emissive");
    return id;
}
int Shader::BrightnessId() {
    static const int id = PropertyToID("_Brightness");
    return id;
}

} // namespace engine
