#pragma once
// 2D layout of a UI object, beside its Transform. The rectangle is placed in the parent's rectangle
// by anchors (fractions of the parent's size, 0..1 from the bottom left), a pivot (fraction of the
// own size) and an anchored position (the pivot's offset from the anchor reference point), sized by
// the anchor span plus sizeDelta. Units are UI units: screen pixels divided by the canvas scale.
//
// The RectTransform drives its Transform's local x/y: local position = pivot position relative to
// the parent's pivot. So world positions of UI objects are meaningful (screen pixels on an overlay
// canvas) and Transform scale and z rotation apply to the rectangle. Moving the Transform directly
// (tweens, game code) is adopted into the anchored position at the next read or layout pass.
// A RectTransform whose parent has none (a world-space canvas root) does not drive its Transform.
#include <array>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Canvas;

class RectTransform : public UiBehaviour {
public:
    RectTransform() = default;
    ~RectTransform() override;

    /// Creates an active object with a RectTransform under `parent` (null: the scene root).
    static RectTransform& Create(const std::string& name, RectTransform* parent = nullptr, bool active = true);

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    /// Pivot offset from the anchor reference point, in the parent's UI units.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    /// Lower-left and upper-right corners relative to the anchor corners.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    /// Sets the size on one axis while keeping the anchors: sizeDelta = size - anchor span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors both corners to one parent edge and places the rectangle `inset` from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// Stretches over the whole parent (anchors 0..1, no offsets).
    void Stretch();

    /// The rectangle in its own local space (the pivot is at the origin).
    engine::Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    /// Corners in world space, in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    /// The pivot in screen pixels (overlay canvases: the world position; world canvases: projected).
    /// False when it cannot be projected (no camera or behind it).
    bool GetScreenPosition(Vector2& out) const;
    /// True when the screen point lies inside the (projected) rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Scale and z rotation live on the Transform; these are shortcuts.
    Vector3 LocalScale() const;
    void SetLocalScale(Vector3 scale);
    float LocalZRotation() const;
    void SetLocalZRotation(float degrees);

    RectTransform* ParentRect() const;
    /// Nearest Canvas on this object or a parent (active or not), or null.
    Canvas* GetCanvas() const;

    /// Writes the local positions of this Transform and of every child RectTransform below it now.
    void SyncTransforms();

    /// The RectTransform of an object, or null (fast: no dynamic_cast in the usual case).
    static RectTransform* Find(const GameObject& object);
    /// The created UI components on this object (other than itself), in creation order.
    const std::vector<UiBehaviour*>& UiComponents() const { return _uiComponents; }
    /// First created, enabled component of these kinds on this object, or null.
    UiBehaviour* FindEnabled(uint32_t kinds) const;

    /// Lists this object for the next UI refresh, which lays out again its branch of its canvas (and
    /// nothing else that did not change). Setters of rectangles, canvases and groups call it; so does any
    /// move of the object's Transform, whoever makes it.
    void MarkLayoutChanged();

private:
    friend class UiSystem;
    friend class UiTree;
    friend class Canvas;

    void OnUiCreate() override;
    void OnUiEnable() override;
    void OnUiDisable() override;
    void TransformMoved();
    /// Computes the rectangle given the parent's rectangle (null: no parent rectangle).
    engine::Rect ComputeRect(const engine::Rect* parentRect) const;
    /// Writes the Transform from the parent's rectangle; returns the own rectangle.
    engine::Rect SyncWithParent(const engine::Rect* parentRect);
    void SyncSubtree(const engine::Rect* parentRect);
    /// Writes the Transforms from the root of this object's rectangles down to it; returns its rectangle.
    engine::Rect SyncBranch();
    /// Folds a direct Transform move since the last write into the anchored position.
    void AdoptTransformMove() const;
    void Changed(bool sizeChanged);
    /// The Canvas on this object when it is an enabled root overlay (which sizes and places it).
    const Canvas* OverlayRoot() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    mutable Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    friend class UiBehaviour;
    void Register(UiBehaviour& component);
    void Unregister(UiBehaviour& component);

    std::vector<UiBehaviour*> _uiComponents;
    mutable Transform* _parentSeen = nullptr;
    mutable uint64_t _parentVersion = 0;
    mutable Handle<RectTransform> _parentRect;
    Canvas* _ownCanvas = nullptr;  // enabled Canvas on this object (kept by the Canvas)
    mutable bool _hasWritten = false;
    mutable Vector2 _written;  // local x/y last written to the Transform

    // Told of every move of this object's Transform (its own, a parent's, a new parent), so that the UI
    // lays out only what moved instead of reading every node's Transform each refresh.
    struct TransformWatch final : Transform::Watcher {
        RectTransform* owner = nullptr;
        void TransformMoved() override { owner->TransformMoved(); }
    };
    TransformWatch _watch;
    Transform* _watchedParent = nullptr;
    // Where the UI keeps this object: the structure build that placed it, its tree and node there.
    uint64_t _nodeBuild = 0;
    int _nodeTree = -1;
    int _nodeIndex = -1;
    uint64_t _listedIn = 0;  // the change list round this object was last listed in

    /// Objects listed since the UI last took the list (process wide, like the change versions).
    static std::vector<RectTransform*>& ChangedList();
    static inline uint64_t _listRound = 1;
    // Rectangles depend only on sizes, anchors, pivots, canvas scales and the screen: a move keeps every one.
    // GetRect keeps its last answer until one of those changes anywhere (the round), the structure or the screen.
    static inline uint64_t _sizeRound = 1;
    mutable engine::Rect _keptRect;
    mutable uint64_t _keptRound = 0;
    mutable uint64_t _keptStructure = 0;
    mutable int _keptWidth = 0;
    mutable int _keptHeight = 0;
    // The branch the UI is laying out now: its own Transform writes there need no listing.
    static inline uint64_t _computingBuild = 0;
    static inline int _computingTree = -1;
    static inline int _computingFrom = 0;
    static inline int _computingTo = 0;
};

} // namespace engine::ui
