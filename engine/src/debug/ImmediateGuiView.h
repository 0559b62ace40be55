#pragma once
// Draws the immediate GUI's last pass with Dear ImGui's foreground draw list.
namespace engine {

class ImmediateGui;

class ImmediateGuiView {
public:
    static void Draw(const ImmediateGui& gui);
};

} // namespace engine
