#pragma once
// Screen-space 2D geometry (UI, text, icons) handed from the UI toolkit to the renderer each frame.
// Positions are in screen pixels with the origin at the bottom left.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct Draw2DVertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

struct Draw2DCommand {
    TexturePtr texture;       // null: plain colour
    uint32_t firstIndex = 0;  // into Draw2DList::indices
    uint32_t indexCount = 0;
    Rect clip;                // scissor in screen pixels; width 0 means none
};

/// Drawn in order, after the 3D scene.
struct Draw2DList {
    std::vector<Draw2DVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Draw2DCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

} // namespace engine

namespace engine {

/// The 2D lists to draw this frame. Producers (the UI) submit in their Render() with a low system
/// Order; the renderer draws them in submission order after the 3D scene and then clears the queue.
class Draw2DQueue {
public:
    static void Submit(const Draw2DList* list) { Lists().push_back(list); }
    static std::vector<const Draw2DList*>& Lists() {
        static std::vector<const Draw2DList*> lists;
        return lists;
    }
    static void Clear() { Lists().clear(); }
};

} // namespace engine
