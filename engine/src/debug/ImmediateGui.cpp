#include "engine/debug/ImmediateGui.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {

ImmediateGui::ImmediateGui() {
    // Made now, not from inside the render pass: a system created while the runtime walks its
    // systems shifts the walk and runs a system twice in that frame.
    Runtime::Current().GetSystem<InputSystem>();
}

ImmediateGui& ImmediateGui::Get() { return Runtime::Current().GetSystem<ImmediateGui>(); }

int ImmediateGui::Add(Pass pass, const void* owner) {
    _passes.push_back({_nextId, std::move(pass), owner});
    return _nextId++;
}

void ImmediateGui::Remove(int id) {
    std::erase_if(_passes, [id](const Entry& e) { return e.id == id; });
}

void ImmediateGui::RemoveOwner(const void* owner) {
    if (owner == nullptr) return;
    std::erase_if(_passes, [owner](const Entry& e) { return e.owner == owner; });
}

void ImmediateGui::Render() {
    _elements.clear();
    // A copy: a pass may add or remove passes (a button that closes its own screen).
    std::vector<Entry> passes = _passes;
    for (const Entry& e : passes)
        if (std::any_of(_passes.begin(), _passes.end(), [&](const Entry& p) { return p.id == e.id; })) e.pass(*this);
    _clicks.clear();
}

void ImmediateGui::Box(Rect rect, Color color) { _elements.push_back({ElementKind::Box, rect, {}, 0, color}); }

void ImmediateGui::Label(Rect rect, const std::string& text, int fontSize, Color color) {
    _elements.push_back({ElementKind::Label, rect, text, std::clamp(fontSize, 4, 200), color});
}

bool ImmediateGui::Button(Rect rect, const std::string& text, int fontSize) {
    _elements.push_back({ElementKind::Button, rect, text, std::clamp(fontSize, 4, 200), _background});
    auto click = std::find(_clicks.begin(), _clicks.end(), text);
    if (click != _clicks.end()) {
        _clicks.erase(click);
        return true;
    }
    if (Input::GetMouseButtonDown(0) && rect.Contains(Vector2(Input::MousePosition()))) return true;
    for (const Touch& t : Input::Touches())
        if (t.phase == TouchPhase::Began && rect.Contains(t.position)) return true;
    return false;
}

} // namespace engine
