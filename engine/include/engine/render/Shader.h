#pragma once
// The built-in shaders. Placeholder looks use Lit (one directional light, ambient, "_BaseColor",
// "_BaseMap", "_Emissive", "_Brightness") or Unlit ("_BaseColor", "_BaseMap"); the others serve
// particles, sprites, world-space text and lines. Any other property name may still be set on a
// material (for example "_Step", "_Pulse", "_Arc2"); shaders that do not read it keep it as data.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class ShaderKind { Lit = 0, Unlit = 1, Particle = 2, Sprite = 3, Text = 4, Line = 5 };

class Shader {
public:
    /// "Lit", "Unlit", "Particle", "Sprite", "Text" or "Line"; null (with a log line) otherwise.
    static const Shader* Find(std::string_view name);
    static const Shader* Lit() { return &Get(ShaderKind::Lit); }
    static const Shader* Unlit() { return &Get(ShaderKind::Unlit); }
    static const Shader* Particle() { return &Get(ShaderKind::Particle); }
    static const Shader* Sprite() { return &Get(ShaderKind::Sprite); }
    static const Shader* Text() { return &Get(ShaderKind::Text); }
    static const Shader* Line() { return &Get(ShaderKind::Line); }
    static const Shader& Get(ShaderKind kind);

    /// The same id for the same name for the life of the process.
    static int PropertyToID(std::string_view name);
    static const std::string& IdToName(int id);

    // Ids of the properties the built-in shaders read.
    static int BaseColorId();   // "_BaseColor"
    static int BaseMapId();     // "_BaseMap"
    static int EmissiveId();    // "_Emissive"
    static int BrightnessId();  // "_Brightness"

    const std::string& Name() const { return _name; }
    ShaderKind Kind() const { return _kind; }
    /// Values a material starts with.
    Color DefaultBaseColor() const { return Color::White(); }
    /// Whether materials of this shader blend over what is behind them by default.
    bool TransparentByDefault() const { return _kind != ShaderKind::Lit && _kind != ShaderKind::Unlit; }

private:
    Shader(std::string name, ShaderKind kind) : _name(std::move(name)), _kind(kind) {}
    std::string _name;
    ShaderKind _kind;
};

} // namespace engine
