/*
 * Creates the rectangles, images, texts and buttons from which menus are composed. Box does the
 * placing, and Label and MakeButton build on it, with Fill supplying a button's background. Each
 * call adds new objects under the given parent and returns a reference for further setup.
 */
#include "foundation/menus/MenuLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

engine::ui::RectTransform& MenuLayout::Box(engine::ui::RectTransform& parent, const std::string& name,
                                           engine::Vector2 position, engine::Vector2 size) {
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Create(name, &parent);
    // With both anchors on the parent's centre, the size delta is the full size and the position
    // is an offset from that centre. A box 900 wide at x 0 spans -450 to 450.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::ui::Image& MenuLayout::Fill(engine::ui::RectTransform& rect, engine::Color color, bool blocks) {
    auto& image = rect.GetGameObject().AddComponent<engine::ui::Image>();
    image.SetColor(color);
    // A blocking image stops presses from reaching what lies beneath it.
    image.SetRaycastTarget(blocks);
    return image;
}

engine::ui::Text& MenuLayout::Label(engine::ui::RectTransform& parent, const std::string& name, const std::string& text,
                                    engine::Vector2 position, engine::Vector2 size, float fontSize, engine::Color color,
                                    engine::ui::TextAnchor anchor) {
    engine::ui::RectTransform& rect = Box(parent, name, position, size);
    auto& label = rect.GetGameObject().AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(anchor);
    label.SetWordWrap(true);
    // Labels never take presses, so a press on the text goes to the panel or control underneath.
    label.SetRaycastTarget(false);
    return label;
}

engine::ui::Button& MenuLayout::MakeButton(engine::ui::RectTransform& parent, const std::string& name,
                                           const std::string& caption, engine::Vector2 position, engine::Vector2 size,
                                           engine::Color color) {
    engine::ui::RectTransform& rect = Box(parent, name, position, size);
    auto& image = Fill(rect, color, true);
    auto& button = rect.GetGameObject().AddComponent<engine::ui::Button>();
    // The background serves as the button's graphic, so it has to exist before this call.
    button.SetTargetGraphic(&image);
    // This must stay the button's first child, because Caption looks only at child 0.
    engine::ui::RectTransform& textRect = engine::ui::RectTransform::Create("Caption", &rect);
    textRect.Stretch();
    auto& text = textRect.GetGameObject().AddComponent<engine::ui::Text>();
    text.SetText(caption);
    // The caption scales with the button's height: a button 130 high gets a font size of 58.5.
    text.SetFontSize(size.y * 0.45f);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    return button;
}

engine::ui::Text* MenuLayout::Caption(const engine::ui::Button& button) {
    const engine::Transform& transform = button.GetTransform();
    // A button without children has no caption; a first child without a Text component also yields
    // null.
    if (transform.ChildCount() == 0) return nullptr;
    return transform.GetChild(0)->GetGameObject().GetComponent<engine::ui::Text>();
}
