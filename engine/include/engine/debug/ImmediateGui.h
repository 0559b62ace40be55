#pragma once
// A small immediate-mode GUI for tool screens drawn over the game (test and consent screens): code
// registered here runs once per frame (in Render, before the renderer) and lays out boxes, labels
// and buttons by rectangle; a button returns true in the frame the primary pointer goes down on it.
// The same pass runs headless, where Click(text) presses a button by its text for tests and tools.
// Rectangles are screen pixels from the bottom left, like every screen position in the engine.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class ImmediateGui : public EngineSystem {
public:
    using Pass = std::function<void(ImmediateGui&)>;
    enum class ElementKind { Box, Label, Button };
    struct Element {
        ElementKind kind;
        Rect rect;
        std::string text;
        int fontSize;
        Color color;
    };

    ImmediateGui();
    static ImmediateGui& Get();
    int Order() const override { return 90; }
    void Render() override;

    /// Adds a pass run every frame; returns its id.
    int Add(Pass pass, const void* owner = nullptr);
    void Remove(int id);
    void RemoveOwner(const void* owner);

    // Inside a pass.
    void Box(Rect rect, Color color);
    void Label(Rect rect, const std::string& text, int fontSize = 16, Color color = Color::White());
    /// Drawn with BackgroundColor(); true in the frame it is pressed.
    bool Button(Rect rect, const std::string& text, int fontSize = 16);
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }

    /// Presses the first button with this text in the next pass.
    void Click(const std::string& text) { _clicks.push_back(text); }
    /// What the last pass laid out, in order (the window's overlay draws it).
    const std::vector<Element>& LastPass() const { return _elements; }

private:
    struct Entry {
        int id;
        Pass pass;
        const void* owner;
    };
    std::vector<Entry> _passes;
    std::vector<Element> _elements;
    std::vector<std::string> _clicks;
    Color _background{0.15f, 0.15f, 0.18f, 0.9f};
    int _nextId = 1;
};

} // namespace engine
