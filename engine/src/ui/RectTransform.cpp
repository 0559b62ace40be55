/*
 * Computes rectangles from anchors, pivot and size delta, and keeps Transform positions in line
 * with them. Geometry setters store their value and call Changed, which lists the rectangle as
 * changed and, once it is created and no rebuild runs, syncs Transforms and may queue layout.
 * GetRect keeps its result until the size round, the structure version or the screen size differs.
 * Position flows both ways: SyncWithParent writes it to the Transform, and AdoptTransformMove
 * takes later outside moves back into the anchored position.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

float& AxisRef(Vector2& v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
float AxisOf(Vector2 v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }

// The overlay root canvas on this object, if any (it sizes and places the rectangle itself).
} // namespace

// A disabled or nested canvas, or one in another render mode, gives null, and its rectangle is
// then laid out like an ordinary one.
const Canvas* RectTransform::OverlayRoot() const {
    const Canvas* c = _ownCanvas;
    if (c == nullptr || !c->IsEnabled() || c->GetRenderMode() != RenderMode::ScreenSpaceOverlay) return nullptr;
    return c->IsRootCanvas() ? c : nullptr;
}

// The components hold a handle to this rectangle, which must not outlive it.
RectTransform::~RectTransform() {
    for (UiBehaviour* c : _uiComponents) c->_rect.Reset();
}

void RectTransform::Register(UiBehaviour& component) {
    // Registering twice has no effect. The order of registration is kept, and FindEnabled returns
    // the first match in that order.
    if (std::find(_uiComponents.begin(), _uiComponents.end(), &component) == _uiComponents.end()) {
        _uiComponents.push_back(&component);
    }
}

void RectTransform::Unregister(UiBehaviour& component) { std::erase(_uiComponents, &component); }

UiBehaviour* RectTransform::FindEnabled(uint32_t kinds) const {
    for (UiBehaviour* c : _uiComponents) {
        if ((c->Kinds() & kinds) != 0 && c->IsEnabled()) return c;
    }
    return nullptr;
}

RectTransform* RectTransform::Find(const GameObject& object) {
    // Comparing exact types is far cheaper than dynamic_cast, whose failures compare type names.
    for (const auto& c : object.Components()) {
        if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    }
    // Reached only when no component has exactly this type, for example with a derived class.
    return object.GetComponent<RectTransform>();
}

RectTransform& RectTransform::Create(const std::string& name, RectTransform* parent, bool active) {
    GameObject& go = GameObject::Create(name, parent != nullptr ? &parent->GetTransform() : nullptr, active);
    return go.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == _anchorMin) return;
    _anchorMin = v;
    Changed(true);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == _anchorMax) return;
    _anchorMax = v;
    Changed(true);
}

// Changes both anchors with a single Changed call, where two separate setters would sync and queue
// layout twice.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    Changed(true);
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == _pivot) return;
    _pivot = v;
    Changed(true);  // children hang from the pivot
}

Vector2 RectTransform::AnchoredPosition() const {
    AdoptTransformMove();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // A pending outside move has to be taken in before the new value is stored. Otherwise, after a
    // move by 5, setting 20 would end up as 25 at the next sync.
    AdoptTransformMove();
    if (v.x == _anchoredPosition.x && v.y == _anchoredPosition.y) return;
    _anchoredPosition = v;
    Changed(false);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v.x == _sizeDelta.x && v.y == _sizeDelta.y) return;
    _sizeDelta = v;
    Changed(true);
}

// The lower-left corner measured from the minimum anchor. A size delta of 100, pivot 0.5 and
// position 10 give -40, and OffsetMax gives 60.
Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

// Moves the lower-left corner and leaves the upper-right one where it is. Going from -40 to -20 in
// the example above is an offset of 20: the size delta drops to 80, the position rises from 10 to
// 20, and OffsetMax is still 20 + 40 = 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::One() - _pivot);
    Changed(true);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    // OffsetMax also takes in a pending Transform move, so the += below works on a current
    // position.
    Vector2 offset = v - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    Changed(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize;
    if (RectTransform* parent = ParentRect()) parentSize = parent->GetRect().Size();
    Vector2 sd = _sizeDelta;
    AxisRef(sd, axis) = size - AxisOf(parentSize, axis) * (AxisOf(_anchorMax, axis) - AxisOf(_anchorMin, axis));
    SetSizeDelta(sd);
}

// Puts both anchors on the chosen edge and measures from there. For the right edge with inset 10,
// size 40 and pivot 0.5, the position is -10 - 20 = -30, so the rectangle covers -50 to -10 from
// that edge.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Axis axis = (edge == Edge::Top || edge == Edge::Bottom) ? Axis::Vertical : Axis::Horizontal;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    Vector2 amin = _anchorMin, amax = _anchorMax, sd = _sizeDelta;
    // The other axis keeps its position, so a pending Transform move must be taken in before the
    // copy is made.
    AdoptTransformMove();
    Vector2 ap = _anchoredPosition;
    AxisRef(amin, axis) = anchor;
    AxisRef(amax, axis) = anchor;
    AxisRef(sd, axis) = size;
    float pivot = AxisOf(_pivot, axis);
    AxisRef(ap, axis) = end ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    _anchorMin = amin;
    _anchorMax = amax;
    _sizeDelta = sd;
    _anchoredPosition = ap;
    Changed(true);
}

void RectTransform::Stretch() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
    // Needed although the position is cleared next: it brings _written up to date, so the old move
    // is not added again at the next sync.
    AdoptTransformMove();
    _anchoredPosition = {0, 0};
    Changed(true);
}

// The result is in local space with the pivot at the origin: a size of 100 by 40 with pivot (0.5,
// 0) runs from -50 to 50 and from 0 to 40. Without a parent rectangle the size delta alone is the
// size.
engine::Rect RectTransform::ComputeRect(const engine::Rect* parentRect) const {
    if (const Canvas* c = OverlayRoot()) {
        // Dividing turns pixels into UI units: 1920 pixels at factor 2 are 960 units. The pivot is
        // ignored and the rectangle is centred.
        float f = c->ScaleFactor();
        Vector2 size(static_cast<float>(Screen::Width()) / f, static_cast<float>(Screen::Height()) / f);
        return {size * -0.5f, size};
    }
    Vector2 size = _sizeDelta;
    if (parentRect != nullptr) size += Vector2::Scale(_anchorMax - _anchorMin, parentRect->Size());
    return {Vector2(-_pivot.x * size.x, -_pivot.y * size.y), size};
}

engine::Rect RectTransform::GetRect() const {
    if (_keptRound == _sizeRound && _keptStructure == StructureVersion() && _keptWidth == Screen::Width() &&
        _keptHeight == Screen::Height())
        return _keptRect;
    // The recursion ends at a rectangle without a parent, and each level that had to recompute
    // fills its own kept values on the way back.
    if (RectTransform* parent = ParentRect()) {
        engine::Rect pr = parent->GetRect();
        _keptRect = ComputeRect(&pr);
    } else {
        _keptRect = ComputeRect(nullptr);
    }
    _keptRound = _sizeRound;
    _keptStructure = StructureVersion();
    _keptWidth = Screen::Width();
    _keptHeight = Screen::Height();
    return _keptRect;
}

// _written is the local position as last synced, so a difference was made from outside. With 50
// written and 58 found, the anchored position grows by 8. Storing 58 in _written makes a second
// call add nothing.
void RectTransform::AdoptTransformMove() const {
    if (!_hasWritten) return;
    Vector3 lp = GetTransform().LocalPosition();
    if (lp.x == _written.x && lp.y == _written.y) return;
    _anchoredPosition += Vector2(lp.x - _written.x, lp.y - _written.y);
    _written = Vector2(lp.x, lp.y);
    MarkUiChanged();
}

engine::Rect RectTransform::SyncWithParent(const engine::Rect* parentRect) {
    engine::Rect r = ComputeRect(parentRect);
    Transform& t = GetTransform();
    if (const Canvas* c = OverlayRoot()) {
        // The overlay root sits at the screen centre, one UI unit = ScaleFactor pixels.
        Vector3 pos(static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f, 0.0f);
        float f = c->ScaleFactor();
        if (t.LocalPosition() != pos) t.SetLocalPosition(pos);
        if (t.LocalScale() != Vector3(f, f, f)) t.SetLocalScale({f, f, f});
        // The canvas decides this position, so a later difference must not be read as a move of
        // the anchored position.
        _hasWritten = false;
        return r;
    }
    if (parentRect == nullptr) return r;  // placed by its Transform (world-space canvas root)
    // Has to run before the position is worked out, or an outside move would be overwritten.
    AdoptTransformMove();
    Vector2 anchorMinPos = parentRect->Min() + Vector2::Scale(_anchorMin, parentRect->Size());
    Vector2 anchorMaxPos = parentRect->Min() + Vector2::Scale(_anchorMax, parentRect->Size());
    // The reference point lies between the anchors at the pivot's fraction: anchors at 0 and 200
    // with a pivot of 0.25 give 50, to which the anchored position is added.
    Vector2 reference = anchorMinPos + Vector2::Scale(anchorMaxPos - anchorMinPos, _pivot);
    Vector2 local = reference + _anchoredPosition;
    Vector3 lp = t.LocalPosition();
    // Layout decides x and y only, so z is passed through unchanged.
    if (lp.x != local.x || lp.y != local.y) t.SetLocalPosition({local.x, local.y, lp.z});
    _written = local;
    _hasWritten = true;
    return r;
}

// Syncs from the topmost ancestor down to this rectangle, because each step needs the rectangle of
// its parent. Siblings are not touched.
engine::Rect RectTransform::SyncBranch() {
    RectTransform* parent = ParentRect();
    if (parent == nullptr) return SyncWithParent(nullptr);
    engine::Rect pr = parent->SyncBranch();
    return SyncWithParent(&pr);
}

void RectTransform::SyncSubtree(const engine::Rect* parentRect) {
    engine::Rect r = SyncWithParent(parentRect);
    for (Transform* child : GetTransform().Children()) {
        // A child without a RectTransform ends the walk on its branch, including anything below
        // it.
        if (auto* rt = Find(child->GetGameObject())) rt->SyncSubtree(&r);
    }
}

void RectTransform::SyncTransforms() {
    if (RectTransform* parent = ParentRect()) {
        engine::Rect pr = parent->GetRect();
        SyncSubtree(&pr);
    } else {
        SyncSubtree(nullptr);
    }
}

std::vector<RectTransform*>& RectTransform::ChangedList() {
    static std::vector<RectTransform*> list;
    return list;
}

// _listedIn holds the round in which this rectangle was last listed, so repeated changes within
// one round add it once.
void RectTransform::MarkLayoutChanged() {
    MarkUiChanged();
    if (_listedIn == _listRound) return;
    _listedIn = _listRound;
    ChangedList().push_back(this);
}

void RectTransform::TransformMoved() {
    Transform* parent = GetTransform().Parent();
    if (parent != _watchedParent) {
        // A new place in the hierarchy: the trees are walked again.
        _watchedParent = parent;
        MarkStructureChanged();
        return;
    }
    // A rectangle in the node range being computed, from _computingFrom up to but not including
    // _computingTo in the same build and tree, is not listed as changed.
    if (_nodeBuild == _computingBuild && _nodeTree == _computingTree && _nodeIndex >= _computingFrom &&
        _nodeIndex < _computingTo)
        return;
    MarkLayoutChanged();
}

void RectTransform::OnUiCreate() {
    _watch.owner = this;
    // Recorded before the watcher is added, so the first move is not mistaken for a change of
    // parent.
    _watchedParent = GetTransform().Parent();
    GetTransform().AddWatcher(_watch);
}

void RectTransform::Changed(bool sizeChanged) {
    // Raised before anything else, so the GetRect calls made during the sync below do not return
    // kept sizes.
    if (sizeChanged) ++_sizeRound;
    MarkLayoutChanged();
    if (!IsCreated()) return;
    // A rebuild syncs its whole subtree once at its end.
    if (LayoutRebuilder::IsRebuilding()) return;
    // A size change can shift anchored children, so the whole subtree is synced and layout is
    // queued. A plain move leaves the children's local positions valid, and writing this one
    // Transform is enough.
    if (sizeChanged) {
        SyncTransforms();
        LayoutRebuilder::MarkLayoutForRebuild(*this);
    } else if (RectTransform* parent = ParentRect()) {
        engine::Rect pr = parent->GetRect();
        SyncWithParent(&pr);
    } else {
        SyncWithParent(nullptr);
    }
}

void RectTransform::OnUiEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

// Marks the parent, since its group has to arrange the children that remain.
void RectTransform::OnUiDisable() {
    if (RectTransform* parent = ParentRect()) LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

// The order is lower left, upper left, upper right, lower right, and GetWorldCorners keeps it.
std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    engine::Rect r = GetRect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Bring the Transforms of this branch in line with the layout before reading them.
    const_cast<RectTransform*>(this)->SyncBranch();
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

// Reports the position of the Transform, which is the pivot and not the centre. Without a canvas
// or under an overlay root, world x and y are used directly. Otherwise the projection of the root
// canvas decides; if it is unset or fails, the result is false and out is left alone.
bool RectTransform::GetScreenPosition(Vector2& out) const {
    (void)GetWorldCorners();  // syncs the branch
    Vector3 world = GetTransform().Position();
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr || canvas->RootCanvas().GetRenderMode() == RenderMode::ScreenSpaceOverlay) {
        out = Vector2(world.x, world.y);
        return true;
    }
    const WorldToScreenFunction& project = Runtime::Current().GetSystem<UiSystem>().ProjectionFor(canvas->RootCanvas());
    Vector3 screen;
    if (!project || !project(world, screen)) return false;
    out = Vector2(screen.x, screen.y);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    Vector2 q[4];
    if (!Runtime::Current().GetSystem<UiSystem>().ScreenCorners(*this, q)) return false;
    // Inside a convex quad: the point is on the same side of all four edges.
    float sign = 0.0f;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = q[i], b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // Zero means the point is on the line through this edge, which rules nothing out, so
        // points on the border can count as inside.
        if (cross == 0.0f) continue;
        // The first non-zero value sets the expected side, so both winding orders work, as with a
        // mirrored rectangle.
        if (sign == 0.0f) sign = cross;
        else if ((cross > 0.0f) != (sign > 0.0f)) return false;
    }
    // No sign was found when the quad has shrunk to a point, or to a line that runs through p;
    // both count as outside.
    return sign != 0.0f;
}

Vector3 RectTransform::LocalScale() const { return GetTransform().LocalScale(); }

// Scale plays no part in ComputeRect, so the size round stays as it is and no layout is queued.
// The same goes for rotation.
void RectTransform::SetLocalScale(Vector3 scale) {
    GetTransform().SetLocalScale(scale);
    MarkLayoutChanged();
}

float RectTransform::LocalZRotation() const {
    float z = GetTransform().LocalEulerAngles().z;
    return z;
}

void RectTransform::SetLocalZRotation(float degrees) {
    Vector3 e = GetTransform().LocalEulerAngles();
    GetTransform().SetLocalRotation(Quaternion::Euler(e.x, e.y, degrees));
    MarkLayoutChanged();
}

// Finding the rectangle means scanning the parent's components, so the result is kept until the
// parent or the structure version differs. A direct parent without a RectTransform gives null,
// even if an object further up has one.
RectTransform* RectTransform::ParentRect() const {
    Transform* p = GetTransform().Parent();
    if (p != _parentSeen || _parentVersion != StructureVersion()) {
        _parentSeen = p;
        _parentVersion = StructureVersion();
        _parentRect.Reset(p != nullptr ? Find(p->GetGameObject()) : nullptr);
    }
    return _parentRect.Get();
}

// Returns the nearest canvas, starting with this object. Only the kind is tested, so a disabled
// canvas is found too.
Canvas* RectTransform::GetCanvas() const {
    for (const RectTransform* r = this; r != nullptr; r = r->ParentRect()) {
        for (UiBehaviour* c : r->_uiComponents) {
            if (c->Is(KindCanvas)) return static_cast<Canvas*>(c);
        }
    }
    return nullptr;
}

} // namespace engine::ui
