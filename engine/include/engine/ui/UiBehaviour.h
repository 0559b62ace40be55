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
#include "engine/core/Handle.h"

namespace engine::ui {

class RectTransform;
class ILayoutElement;
class ILayoutController;

class UiBehaviour : public Component {
public:
    /// What a UI component is, found once at creation so hot paths need no dynamic_cast.
    enum Kind : uint32_t {
        KindGraphic = 1u << 0,
        KindMask = 1u << 1,
        KindCanvasGroup = 1u << 2,
        KindCanvas = 1u << 3,
        KindRaycaster = 1u << 4,
        KindSelectable = 1u << 5,
        KindLayoutGroup = 1u << 6,
        KindLayoutElementSource = 1u << 7,  // implements ILayoutElement
        KindLayoutController = 1u << 8,     // implements ILayoutController
        KindLayoutElement = 1u << 9,        // the LayoutElement component
    };
    uint32_t Kinds() const { return _kinds; }
    bool Is(Kind kind) const { return (_kinds & kind) != 0; }
    ILayoutElement* AsLayoutElement() const { return _layoutElement; }
    ILayoutController* AsLayoutController() const { return _layoutController; }

    /// Increases on every change of any UI component (process wide). Caches compare it. Changes of what
    /// the UI lays out (rectangles, groups, canvases) also list their object: see MarkRectChanged.
    static uint64_t ChangeVersion() { return _changeVersion; }
    static void MarkUiChanged() { ++_changeVersion; }
    /// Increases when UI components appear, go, or are switched on or off (the tree must be rebuilt).
    static uint64_t StructureVersion() { return _structureVersion; }
    static void MarkStructureChanged() { ++_structureVersion; ++_changeVersion; }

    /// The RectTransform on this object (added on creation when missing).
    RectTransform& Rect() const;

protected:
    UiBehaviour() { MarkStructureChanged(); }
    ~UiBehaviour() override;

    // Final so that the toolkit always hears about activity changes; subclasses use the hooks below.
    void OnCreate() final;
    void OnEnable() final;
    void OnDisable() final;
    virtual void OnUiCreate() {}
    /// A change of what the UI lays out from this object (a group's alpha, a canvas's scale or sorting):
    /// its branch is laid out again at the next refresh. Drawing-only changes need MarkUiChanged alone.
    void MarkRectChanged() const;
    virtual void OnUiEnable() {}
    virtual void OnUiDisable() {}

private:
    friend class RectTransform;
    void Classify();

    uint32_t _kinds = 0;
    ILayoutElement* _layoutElement = nullptr;
    ILayoutController* _layoutController = nullptr;
    mutable Handle<RectTransform> _rect;  // found once; a handle in case it is destroyed alone
    static inline uint64_t _changeVersion = 1;
    static inline uint64_t _structureVersion = 1;
};

} // namespace engine::ui
