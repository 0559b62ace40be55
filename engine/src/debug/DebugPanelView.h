#pragma once
// Draws the debug options panel with Dear ImGui (inside an ImGui frame the window has begun).
namespace engine {

class DebugPanel;

class DebugPanelView {
public:
    static void Draw(DebugPanel& panel);
};

} // namespace engine
