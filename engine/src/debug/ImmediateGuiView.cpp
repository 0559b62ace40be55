/*
 * Paints the boxes, labels and buttons recorded by the last GUI pass onto ImGui's foreground list,
 * in recorded order, so later elements cover earlier ones. It only draws; clicks are handled in
 * ImmediateGui.
 */
#include "debug/ImmediateGuiView.h"

#include <imgui.h>

#include "engine/debug/ImmediateGui.h"

namespace engine {

void ImmediateGuiView::Draw(const ImmediateGui& gui) {
    if (gui.LastPass().empty()) return;
    ImGuiIO& io = ImGui::GetIO();
    ImDrawList* list = ImGui::GetForegroundDrawList();
    // A scale of zero falls back to 1, as the code below divides by it.
    const float sx = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.0f;
    const float sy = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1.0f;
    const float height = io.DisplaySize.y;
    auto colour = [](Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); };
    for (const ImmediateGui::Element& e : gui.LastPass()) {
        // Screen pixels from the bottom left to ImGui's points from the top left.
        ImVec2 min(e.rect.x / sx, height - (e.rect.y + e.rect.height) / sy);
        // At display height 600 and scale 2, a rect with y 100 and height 50 runs from 525 down to
        // 550.
        ImVec2 max((e.rect.x + e.rect.width) / sx, height - e.rect.y / sy);
        if (e.kind == ImmediateGui::ElementKind::Box || e.kind == ImmediateGui::ElementKind::Button)
            list->AddRectFilled(min, max, colour(e.color), e.kind == ImmediateGui::ElementKind::Button ? 4.0f : 0.0f);
        if (e.text.empty()) continue;
        float size = float(e.fontSize) / sy;
        // The huge width limit keeps the text on its line however long it is; the clip rect cuts
        // off the excess.
        ImVec2 textSize = ImGui::GetFont()->CalcTextSizeA(size, 1e9f, 0.0f, e.text.c_str());
        ImVec2 at = e.kind == ImmediateGui::ElementKind::Button
                        ? ImVec2((min.x + max.x - textSize.x) * 0.5f, (min.y + max.y - textSize.y) * 0.5f)
                        : min;
        list->PushClipRect(min, max, true);
        list->AddText(ImGui::GetFont(), size, at,
                      colour(e.kind == ImmediateGui::ElementKind::Label ? e.color : Color::White()), e.text.c_str());
        list->PopClipRect();
    }
}

} // namespace engine
