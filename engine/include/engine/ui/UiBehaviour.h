#pragma once
// Base of every UI component. The UI toolkit lays out, hit-tests and draws from caches that it
// refreshes only when something changed; every UI component reports its changes through
// MarkUiChanged() (setters, enable, disable, destruction), so a new menu or a changed value is seen
// by the very next hit test, even inside the same frame.
//
// Overview of the toolkit (namespace engine::ui):
//   RectTransform  2D layout beside the object's Transform (anchors, pivot, size), which it drives.
//   Canvas         root of a UI tree: screen overlay or world space; CanvasScaler fits 1080x1920.
//   CanvasGroup    alpha / interactable / blocks-raycasts for a subtree.
//   Graphic        drawable and hit-testable: Image (sprites, fills), Text (rich text, UTF-8).
//   Mask           rectangular clip of its children (drawing and hit tests).
//   Selectable     Button, Toggle: interactable state and colour transitions.
//   ScrollRect     dragged or set content with a normalised position.
//   Layout         LayoutElement, Horizontal/Vertical/GridLayoutGroup, ContentSizeFitter, LayoutRebuilder.
//   EventSystem    pointer samples in, pointer events out, through GraphicRaycasters.
//   UiSystem       the engine system that refreshes layout and hands the frame's Draw2DList to the renderer.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine::ui {

class RectTransform;

class UiBehaviour : public Component {
public:
    /// Increases on every change of any UI component (process wide). Caches compare it.
    static uint64_t ChangeVersion() { return _changeVersion; }
    static void MarkUiChanged() { ++_changeVersion; }
    /// Increases when UI components appear, go, or are switched on or off (the tree must be rebuilt).
    static uint64_t StructureVersion() { return _structureVersion; }
    static void MarkStructureChanged() { ++_structureVersion; ++_changeVersion; }

    /// The RectTransform on this object (added on creation when missing).
    RectTransform& Rect() const;

protected:
    UiBehaviour() { MarkStructureChanged(); }
    ~UiBehaviour() override { MarkStructureChanged(); }

    // Final so that the toolkit always hears about activity changes; subclasses use the hooks below.
    void OnCreate() final;
    void OnEnable() final;
    void OnDisable() final;
    virtual void OnUiCreate() {}
    virtual void OnUiEnable() {}
    virtual void OnUiDisable() {}

private:
    static inline uint64_t _changeVersion = 1;
    static inline uint64_t _structureVersion = 1;
};

} // namespace engine::ui
