/*
 * Turns the options of a DebugPanel into ImGui widgets: a small button in the corner opens and
 * closes a window that lists the options by category. Values are read through the option callbacks
 * on each call, so the widgets keep no copy between frames. An edit is captured as one pending
 * callback that goes back to the panel by option name once both windows have ended. Draw must run
 * inside an ImGui frame.
 */
#include "debug/DebugPanelView.h"

#include <functional>
#include <string>

#include <imgui.h>

#include "engine/debug/DebugPanel.h"

namespace engine {

void DebugPanelView::Draw(DebugPanel& panel) {
    if (!panel.OpenAllowed()) return;
    // Changes are applied after drawing: a button may add or remove options while the list is walked.
    std::function<void()> pending;

    ImGui::SetNextWindowPos(ImVec2(6, 6), ImGuiCond_Always);
    ImGui::Begin("##debug-open", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    // Toggling is put off too, so IsShown keeps its answer for the rest of this call.
    if (ImGui::SmallButton(panel.IsShown() ? "Close debug" : "Debug")) pending = [&panel] { panel.Toggle(); };
    ImGui::End();

    if (panel.IsShown()) {
        bool open = true;
        ImGui::SetNextWindowPos(ImVec2(6, 36), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ImVec2(330, 420), ImGuiCond_FirstUseEver);
        // Begin returns false when the window is collapsed, but End still has to be called, which
        // is why End stands outside this block.
        if (ImGui::Begin("Debug options", &open, ImGuiWindowFlags_NoSavedSettings)) {
            if (panel.Options().empty()) ImGui::TextUnformatted("No options registered.");
            for (const std::string& category : panel.Categories()) {
                if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
                for (const DebugOption& o : panel.Options()) {
                    if (o.category != category) continue;
                    // Each case below leaves with break rather than continue or return, so the
                    // matching PopID is always reached.
                    ImGui::PushID(o.name.c_str());
                    // The callbacks capture this copy, since the option itself may be gone by the
                    // time they run.
                    const std::string name = o.name;
                    switch (o.kind) {
                    case DebugOptionKind::Int: {
                        int v = o.getInt ? o.getInt() : 0;
                        // v is the number as typed; SetInt applies the bounds, and the next frame
                        // shows whatever the getter then returns.
                        if (ImGui::InputInt(name.c_str(), &v)) pending = [&panel, name, v] { panel.SetInt(name, v); };
                        break;
                    }
                    case DebugOptionKind::Float: {
                        float v = o.getFloat ? o.getFloat() : 0.0f;
                        if (ImGui::InputFloat(name.c_str(), &v, 0.1f, 1.0f, "%.3f"))
                            pending = [&panel, name, v] { panel.SetFloat(name, v); };
                        break;
                    }
                    case DebugOptionKind::Bool: {
                        bool v = o.getBool ? o.getBool() : false;
                        if (ImGui::Checkbox(name.c_str(), &v)) pending = [&panel, name, v] { panel.SetBool(name, v); };
                        break;
                    }
                    case DebugOptionKind::Enum: {
                        int value = o.getInt ? o.getInt() : 0;
                        // Stays -1 if the current value matches no entry; the preview is then "?"
                        // and no row is marked as selected.
                        int current = -1;
                        for (size_t i = 0; i < o.enumValues.size(); ++i)
                            if (o.enumValues[i] == value) current = static_cast<int>(i);
                        const char* preview = current >= 0 ? o.enumNames[static_cast<size_t>(current)].c_str() : "?";
                        if (ImGui::BeginCombo(name.c_str(), preview)) {
                            for (size_t i = 0; i < o.enumNames.size(); ++i) {
                                bool selected = static_cast<int>(i) == current;
                                if (ImGui::Selectable(o.enumNames[i].c_str(), selected)) {
                                    std::string valueName = o.enumNames[i];
                                    pending = [&panel, name, valueName] { panel.SetEnum(name, valueName); };
                                }
                            }
                            ImGui::EndCombo();
                        }
                        break;
                    }
                    case DebugOptionKind::Label: {
                        const std::string line = name + ": " + (o.getText ? o.getText() : std::string());
                        // Printed without format handling, so a percent sign in the text is shown
                        // as it is.
                        ImGui::TextUnformatted(line.c_str());
                        break;
                    }
                    case DebugOptionKind::Button:
                        if (ImGui::Button(name.c_str())) pending = [&panel, name] { panel.Invoke(name); };
                        break;
                    }
                    ImGui::PopID();
                }
            }
        }
        ImGui::End();
        // ImGui clears open when the close box is clicked. The walk over the options has ended
        // here, so hiding needs no delay.
        if (!open) panel.Hide();
    }
    if (pending) pending();
}

} // namespace engine
