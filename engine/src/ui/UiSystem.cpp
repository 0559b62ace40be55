#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

namespace {

bool PointInQuad(Vector2 p, const Vector2 (&q)[4]) {
    float sign = 0.0f;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = q[i], b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0.0f) continue;
        if (sign == 0.0f) sign = cross;
        else if ((cross > 0.0f) != (sign > 0.0f)) return false;
    }
    return sign != 0.0f;
}

bool InClip(const engine::Rect& clip, Vector2 p) {
    return p.x >= clip.xMin() && p.x <= clip.xMax() && p.y >= clip.yMin() && p.y <= clip.yMax();
}

engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return engine::Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

} // namespace

// The flattened UI: one tree per root canvas, nodes in draw order (parents first), with what the
// hit tests and the drawing need precomputed. Rebuilt when UI components appear, go or switch, or
// a hierarchy under a canvas changes. Between rebuilds only the branches of listed objects (a changed
// rectangle, group or canvas; a moved Transform) are computed again, and world-space trees are
// projected again for the moving camera.
class UiTree {
public:
    // What a hit test reads comes first, on the node's first cache line: a press reads one line a node.
    struct alignas(64) Node {
        Graphic* graphic = nullptr;
        int owner = -1;  // node of the ray-caster that sees this node
        bool blocks = true;
        bool projected = false;
        bool clipped = false;
        Vector2 screen[4];
        engine::Rect clip;  // applies to this node's own graphic
        Transform* transform = nullptr;
        RectTransform* rect = nullptr;
        Mask* mask = nullptr;
        CanvasGroup* group = nullptr;
        Canvas* canvas = nullptr;
        GraphicRaycaster* raycaster = nullptr;
        Selectable* selectable = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        int parent = -1;
        int end = 0;  // one past the last node of the subtree
        int batch = 0;
        uint32_t snapshotFirst = 0;
        uint32_t snapshotCount = 0;
        // Computed.
        engine::Rect localRect;
        Vector2 layoutSize;
        Vector3 corners[4];  // world corners, kept for projecting again when only the camera moved
        float distance = 0.0f;
        bool childClipped = false;
        engine::Rect childClip;  // applies to the children
        float alpha = 1.0f;
        bool interactable = true;
    };
    struct Tree {
        Canvas* canvas = nullptr;
        Transform* rootParent = nullptr;
        bool world = false;
        int depthBase = 0;
        float distance = 0.0f;
        std::vector<Node> nodes;
        std::vector<Transform*> snapshot;
        std::vector<int> changed;  // roots of branches to lay out again
    };
    struct Batch {
        int tree = 0;
        Canvas* canvas = nullptr;
        int sortingOrder = 0;
        std::vector<int> nodes;
    };
    struct RaycasterEntry {
        GraphicRaycaster* raycaster = nullptr;
        int tree = 0;
        int node = 0;
    };

    std::vector<Handle<Canvas>> canvases;
    std::vector<Tree> trees;
    std::vector<Batch> batches;
    std::vector<RaycasterEntry> raycasters;
    uint64_t structureVersion = 0;
    uint64_t build = 0;  // this structure build's number, unique in the process
    int screenWidth = 0;
    int screenHeight = 0;
    int64_t worldFrame = -1;
    int64_t snapshotFrame = -1;
    bool built = false;
    bool projectAll = false;  // the projection changed: every world tree is projected again
    UiMesh mesh;

    static inline uint64_t lastBuild = 0;
    static inline std::vector<UiTree*> live;  // every runtime's UI, for the shared change list
    bool wholeNext = false;  // another runtime's UI dropped the list: compute everything once

    UiTree() { live.push_back(this); }
    ~UiTree() { std::erase(live, this); }
    UiTree(const UiTree&) = delete;
    UiTree& operator=(const UiTree&) = delete;

    bool SnapshotsMatch() const {
        for (const Tree& t : trees) {
            if (t.canvas->GetTransform().Parent() != t.rootParent) return false;
            // Children that come, go or change parent change the structure at once; what is left to see here
            // is a new order among two or more.
            for (const Node& n : t.nodes) {
                if (n.snapshotCount < 2) continue;
                const auto& children = n.transform->Children();
                if (children.size() != n.snapshotCount) return false;
                if (!std::equal(children.begin(), children.end(), t.snapshot.begin() + n.snapshotFirst)) return false;
            }
        }
        return true;
    }

    void Walk(Tree& tree, int treeIndex, Transform& t, int parent, int owner, int batch) {
        // The Transform's copy of its object's activity first: a layer of hidden bars is passed without
        // reading their objects.
        if (!t.IsActiveAndEnabled()) return;
        GameObject& go = t.GetGameObject();
        if (!go.ActiveInHierarchy() || go.IsDestroyPending()) return;
        Node n;
        n.rect = RectTransform::Find(go);
        if (n.rect == nullptr) return;  // not UI: its branch is not part of the canvas
        for (UiBehaviour* comp : n.rect->UiComponents()) {
            uint32_t k = comp->Kinds();
            if ((k & UiBehaviour::KindGraphic) && n.graphic == nullptr) n.graphic = static_cast<Graphic*>(comp);
            if ((k & UiBehaviour::KindMask) && comp->IsEnabled()) n.mask = static_cast<Mask*>(comp);
            if ((k & UiBehaviour::KindCanvasGroup) && comp->IsEnabled() && n.group == nullptr) n.group = static_cast<CanvasGroup*>(comp);
            if ((k & UiBehaviour::KindCanvas) && n.canvas == nullptr) n.canvas = static_cast<Canvas*>(comp);
            if ((k & UiBehaviour::KindRaycaster) && n.raycaster == nullptr) n.raycaster = static_cast<GraphicRaycaster*>(comp);
            if ((k & UiBehaviour::KindSelectable) && n.selectable == nullptr) n.selectable = static_cast<Selectable*>(comp);
            if ((k & UiBehaviour::KindLayoutGroup) && n.layoutGroup == nullptr) n.layoutGroup = static_cast<LayoutGroup*>(comp);
        }
        // A switched-off canvas hides its subtree (drawing and hits), as switching off the root does.
        if (n.canvas != nullptr && !n.canvas->IsEnabled()) return;
        int index = static_cast<int>(tree.nodes.size());
        if (parent >= 0 && n.canvas != nullptr && n.canvas->OverrideSorting()) {
            batches.push_back({treeIndex, n.canvas, 0, {}});
            batch = static_cast<int>(batches.size()) - 1;
        }
        if (n.raycaster != nullptr) {
            owner = index;
            raycasters.push_back({n.raycaster, treeIndex, index});
        }
        n.transform = &t;
        n.parent = parent;
        n.owner = owner;
        n.batch = batch;
        n.snapshotFirst = static_cast<uint32_t>(tree.snapshot.size());
        n.snapshotCount = static_cast<uint32_t>(t.Children().size());
        n.rect->_nodeBuild = build;
        n.rect->_nodeTree = treeIndex;
        n.rect->_nodeIndex = index;
        tree.snapshot.insert(tree.snapshot.end(), t.Children().begin(), t.Children().end());
        tree.nodes.push_back(n);
        batches[static_cast<size_t>(batch)].nodes.push_back(index);
        for (Transform* child : t.Children()) Walk(tree, treeIndex, *child, index, owner, batch);
        tree.nodes[static_cast<size_t>(index)].end = static_cast<int>(tree.nodes.size());
    }

    void RebuildStructure() {
        trees.clear();
        batches.clear();
        raycasters.clear();
        build = ++lastBuild;
        std::erase_if(canvases, [](const Handle<Canvas>& h) { return h.Get() == nullptr; });
        int depth = 0;
        for (const Handle<Canvas>& h : canvases) {
            Canvas* c = h.Get();
            if (c == nullptr || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
            Tree tree;
            tree.canvas = c;
            tree.world = c->GetRenderMode() == RenderMode::WorldSpace;  // a new mode changes the structure
            tree.rootParent = c->GetTransform().Parent();
            int treeIndex = static_cast<int>(trees.size());
            batches.push_back({treeIndex, c, 0, {}});
            trees.push_back(std::move(tree));
            Tree& t = trees.back();
            Walk(t, treeIndex, c->GetTransform(), -1, -1, static_cast<int>(batches.size()) - 1);
            t.depthBase = depth;
            depth += static_cast<int>(t.nodes.size());
        }
        for (Tree& t : trees) {
            for (Node& n : t.nodes) {
                if (n.layoutGroup != nullptr && n.layoutGroup->IsEnabled() && n.layoutGroup->ChildrenChanged()) {
                    n.layoutGroup->MarkForRebuild();
                }
            }
        }
        structureVersion = UiBehaviour::StructureVersion();
        built = true;
    }

    // Hands the objects listed since the last refresh to their trees; true when any belongs here. Objects
    // of another runtime's UI stay listed for it. Every listed object is alive: a UI component's end
    // changes the structure, and a structure build empties the list.
    bool TakeChanged() {
        auto& list = RectTransform::ChangedList();
        ++RectTransform::_listRound;
        if (list.empty()) return false;
        bool any = false;
        size_t kept = 0;
        for (RectTransform* r : list) {
            if (r->_nodeBuild != build) {
                uint64_t b = r->_nodeBuild;
                if (std::any_of(live.begin(), live.end(), [b](const UiTree* other) { return other->build == b; })) list[kept++] = r;
                continue;
            }
            trees[static_cast<size_t>(r->_nodeTree)].changed.push_back(r->_nodeIndex);
            any = true;
        }
        list.resize(kept);
        return any;
    }

    void DropChanged() {
        // Listed objects may be gone (that is why the structure changed), so nothing listed is read: the other
        // runtimes' UIs, if any, lose their part of the list and compute everything instead.
        for (UiTree* other : live) other->wholeNext = other->wholeNext || other != this;
        RectTransform::ChangedList().clear();
        ++RectTransform::_listRound;
    }

    void MarkAllChanged() {
        for (Tree& t : trees) {
            t.changed.clear();
            if (!t.nodes.empty()) t.changed.push_back(0);
        }
    }

    // Turns billboarded world canvases to the camera; a turn lists the canvas (its whole tree moved).
    void TurnBillboards(const std::function<Quaternion()>& cameraRotation) {
        if (!cameraRotation) return;
        for (Tree& tree : trees) {
            if (!tree.world || !tree.canvas->Billboard()) continue;
            Quaternion q = cameraRotation();
            if (Quaternion::Angle(tree.canvas->GetTransform().Rotation(), q) > 1e-3f) tree.canvas->GetTransform().SetRotation(q);
        }
    }

    void ComputeNode(Tree& tree, size_t i, bool layout, const WorldToScreenFunction& project) {
        Node& n = tree.nodes[i];
        const Node* parent = n.parent >= 0 ? &tree.nodes[static_cast<size_t>(n.parent)] : nullptr;
        const engine::Rect& r = n.localRect;
        if (layout) {
            if (parent != nullptr) {
                n.localRect = n.rect->SyncWithParent(&parent->localRect);
            } else if (RectTransform* pr = n.rect->ParentRect()) {
                engine::Rect prr = pr->GetRect();
                n.localRect = n.rect->SyncWithParent(&prr);
            } else {
                n.localRect = n.rect->SyncWithParent(nullptr);
            }
            const Matrix4x4& m = n.transform->LocalToWorldMatrix();
            const Vector3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
            for (int k = 0; k < 4; ++k) n.corners[k] = m.MultiplyPoint3x4(local[k]);
        }
        n.projected = true;
        n.distance = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const Vector3& w = n.corners[k];
            if (!tree.world) {
                n.screen[k] = Vector2(w.x, w.y);
                continue;
            }
            Vector3 s;
            if (!project || !project(w, s) || s.z <= 0.0f) {
                n.projected = false;
                break;
            }
            n.screen[k] = Vector2(s.x, s.y);
            n.distance += s.z * 0.25f;
        }

        // Canvas groups.
        n.alpha = parent != nullptr ? parent->alpha : 1.0f;
        n.interactable = parent != nullptr ? parent->interactable : true;
        n.blocks = parent != nullptr ? parent->blocks : true;
        if (n.group != nullptr) {
            if (n.group->IgnoreParentGroups()) {
                n.alpha = n.group->Alpha();
                n.interactable = n.group->Interactable();
                n.blocks = n.group->BlocksRaycasts();
            } else {
                n.alpha *= n.group->Alpha();
                n.interactable = n.interactable && n.group->Interactable();
                n.blocks = n.blocks && n.group->BlocksRaycasts();
            }
        }
        // Masks.
        n.clipped = parent != nullptr && parent->childClipped;
        if (n.clipped) n.clip = parent->childClip;
        n.childClipped = n.clipped;
        n.childClip = n.clip;
        if (n.mask != nullptr && n.projected) {
            float x0 = n.screen[0].x, y0 = n.screen[0].y, x1 = x0, y1 = y0;
            for (int k = 1; k < 4; ++k) {
                x0 = std::min(x0, n.screen[k].x);
                y0 = std::min(y0, n.screen[k].y);
                x1 = std::max(x1, n.screen[k].x);
                y1 = std::max(y1, n.screen[k].y);
            }
            engine::Rect own = engine::Rect::MinMaxRect(x0, y0, x1, y1);
            n.childClip = n.clipped ? Intersect(n.clip, own) : own;
            n.childClipped = true;
        }
        // Only a laid-out branch can have new group verdicts or sizes: a group's change lists its object.
        if (!layout) return;
        if (n.selectable != nullptr) n.selectable->SetGroupsAllowInteraction(n.interactable);
        if (n.layoutGroup != nullptr && n.layoutGroup->IsEnabled()) {
            // A group resized from outside (a stretched parent, a new screen size) lays out again.
            if (n.layoutSize != r.Size()) {
                if (n.layoutSize != Vector2()) n.layoutGroup->MarkForRebuild();
                n.layoutSize = r.Size();
            }
        }
    }

    // Lays out the listed branches of a tree (parents first, each node once) and, with `project`,
    // projects every other node of a world-space tree from its kept corners.
    void ComputeTree(Tree& tree, int treeIndex, bool projectAgain, const UiSystem& system) {
        std::vector<int>& changed = tree.changed;
        bool reproject = projectAgain && tree.world;
        if (changed.empty() && !reproject) return;
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        const WorldToScreenFunction& project = system.ProjectionFor(*tree.canvas);
        const size_t count = tree.nodes.size();
        size_t next = 0;
        size_t i = reproject || changed.empty() ? 0 : static_cast<size_t>(changed[0]);
        int layoutEnd = 0;
        RectTransform::_computingBuild = build;
        RectTransform::_computingTree = treeIndex;
        RectTransform::_computingFrom = 0;
        RectTransform::_computingTo = 0;
        while (i < count) {
            if (next < changed.size() && static_cast<size_t>(changed[next]) == i) {
                if (tree.nodes[i].end > layoutEnd) {
                    layoutEnd = tree.nodes[i].end;
                    // Writes into this branch are the layout's own: its objects need no listing.
                    RectTransform::_computingFrom = static_cast<int>(i);
                    RectTransform::_computingTo = layoutEnd;
                }
                ++next;
            }
            bool layout = static_cast<int>(i) < layoutEnd;
            if (!layout && !reproject) {
                if (next >= changed.size()) break;
                i = static_cast<size_t>(changed[next]);
                continue;
            }
            ComputeNode(tree, i, layout, project);
            ++i;
        }
        RectTransform::_computingBuild = 0;
        RectTransform::_computingTree = -1;
        if (!tree.nodes.empty()) tree.distance = tree.nodes[0].distance;
        changed.clear();
    }

    // Computes what changed; every tree whole after a structure build or a new screen size.
    void Compute(const UiSystem& system, const std::function<Quaternion()>& cameraRotation, bool whole, bool projectAgain) {
        projectAgain = projectAgain || projectAll;
        if (projectAgain || whole) TurnBillboards(cameraRotation);
        bool any = TakeChanged();
        whole = whole || wholeNext;
        wholeNext = false;
        if (whole) MarkAllChanged();
        for (size_t k = 0; k < trees.size(); ++k) ComputeTree(trees[k], static_cast<int>(k), projectAgain, system);
        if (whole || any) {
            for (Batch& b : batches) b.sortingOrder = b.canvas->EffectiveSortingOrder();
        }
        screenWidth = Screen::Width();
        screenHeight = Screen::Height();
        if (projectAgain) {
            worldFrame = Time::FrameCount();
            projectAll = false;
        }
    }

    const RaycasterEntry* Find(const GraphicRaycaster& r) const {
        for (const RaycasterEntry& e : raycasters) {
            if (e.raycaster == &r) return &e;
        }
        return nullptr;
    }
};

UiSystem::UiSystem() : _tree(std::make_unique<UiTree>()) {}

UiSystem::~UiSystem() {
    auto& lists = Draw2DQueue::Lists();
    std::erase(lists, &_drawList);
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
    for (const auto& h : _tree->canvases) {
        if (h.Get() == &canvas) return;
    }
    _tree->canvases.emplace_back(canvas);
    UiBehaviour::MarkStructureChanged();
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    std::erase_if(_tree->canvases, [&canvas](const Handle<Canvas>& h) { return h.Get() == nullptr || h.Get() == &canvas; });
    UiBehaviour::MarkStructureChanged();
}

void UiSystem::SetWorldToScreen(WorldToScreenFunction fn) {
    _worldToScreen = std::move(fn);
    _tree->projectAll = true;
    UiBehaviour::MarkUiChanged();
}

const WorldToScreenFunction& UiSystem::ProjectionFor(const Canvas& canvas) const {
    return canvas.WorldCamera() ? canvas.WorldCamera() : _worldToScreen;
}

void UiSystem::Refresh() { Update(false); }

void UiSystem::Update(bool drawing) {
    UiTree& t = *_tree;
    LayoutRebuilder::RebuildPending();
    // A new order of children is seen by the first refresh of each frame and by every drawing; a new parent
    // or a UI component coming, going or switching changes the structure at once.
    int64_t frame = Time::FrameCount();
    bool checkSnapshots = drawing || t.snapshotFrame != frame;
    bool structural = !t.built || t.structureVersion != UiBehaviour::StructureVersion() || (checkSnapshots && !t.SnapshotsMatch());
    if (checkSnapshots) t.snapshotFrame = frame;
    // The camera moves every frame: world-space canvases are projected again once a frame and for each
    // drawing.
    bool projectAgain = drawing || t.worldFrame != frame;
    if (structural) {
        t.DropChanged();
        t.RebuildStructure();
        LayoutRebuilder::RebuildPending();
        t.Compute(*this, _cameraRotation, true, true);
    } else {
        bool resized = t.screenWidth != Screen::Width() || t.screenHeight != Screen::Height();
        if (!resized && !projectAgain && !t.projectAll && !t.wholeNext && RectTransform::ChangedList().empty()) return;
        t.Compute(*this, _cameraRotation, resized, projectAgain);
    }
    // A layout group resized from outside lays out again, and what it moved is computed again.
    if (LayoutRebuilder::HasPending()) {
        LayoutRebuilder::RebuildPending();
        t.Compute(*this, _cameraRotation, false, false);
    }
}

void UiSystem::ForceRefresh() {
    UiTree& t = *_tree;
    t.built = false;
    for (UiTree::Tree& tree : t.trees) {
        for (UiTree::Node& n : tree.nodes) {
            if (n.layoutGroup != nullptr) n.layoutGroup->MarkForRebuild();
        }
    }
    Refresh();
}

void UiSystem::RaycastGraphics(const GraphicRaycaster& raycaster, Vector2 p, std::vector<RaycastResult>& out) {
    // The caller (EventSystem::RaycastAll) refreshed; refresh again only if components came or went,
    // since the cached nodes point at them, or something moved since.
    if (_tree->structureVersion != UiBehaviour::StructureVersion() || !RectTransform::ChangedList().empty()) Refresh();
    const UiTree::RaycasterEntry* e = _tree->Find(raycaster);
    if (e == nullptr) return;
    const UiTree::Tree& tree = _tree->trees[static_cast<size_t>(e->tree)];
    const UiTree::Node& rn = tree.nodes[static_cast<size_t>(e->node)];
    for (int i = e->node; i < rn.end; ++i) {
        const UiTree::Node& n = tree.nodes[static_cast<size_t>(i)];
        // What the node itself holds first: most nodes are not under the point, and their graphics stay unread.
        if (n.owner != e->node || n.graphic == nullptr || !n.blocks || !n.projected) continue;
        if (n.clipped && !InClip(n.clip, p)) continue;
        if (!PointInQuad(p, n.screen)) continue;
        if (!n.graphic->IsActiveAndEnabled() || !n.graphic->RaycastTarget() || !n.graphic->IsRaycastLocationValid(p)) continue;
        RaycastResult r;
        r.gameObject.Reset(&n.graphic->GetGameObject());
        r.graphic.Reset(n.graphic);
        r.module.Reset(const_cast<GraphicRaycaster*>(&raycaster));
        r.screenPosition = p;
        r.worldSpace = tree.world;
        r.sortingOrder = _tree->batches[static_cast<size_t>(n.batch)].sortingOrder;
        r.depth = tree.depthBase + i;
        r.distance = tree.world ? tree.distance : 0.0f;
        out.push_back(std::move(r));
    }
}

void UiSystem::CollectRaycasters(std::vector<GraphicRaycaster*>& out) {
    Refresh();
    for (const UiTree::RaycasterEntry& e : _tree->raycasters) {
        if (e.raycaster->IsActiveAndEnabled()) out.push_back(e.raycaster);
    }
}

bool UiSystem::ScreenCorners(const RectTransform& rect, Vector2 (&out)[4]) const {
    std::array<Vector3, 4> world = rect.GetWorldCorners();
    Canvas* canvas = rect.GetCanvas();
    if (canvas == nullptr || canvas->RootCanvas().GetRenderMode() == RenderMode::ScreenSpaceOverlay) {
        for (int i = 0; i < 4; ++i) out[i] = Vector2(world[static_cast<size_t>(i)].x, world[static_cast<size_t>(i)].y);
        return true;
    }
    const WorldToScreenFunction& project = ProjectionFor(canvas->RootCanvas());
    if (!project) return false;
    for (int i = 0; i < 4; ++i) {
        Vector3 s;
        if (!project(world[static_cast<size_t>(i)], s) || s.z <= 0.0f) return false;
        out[i] = Vector2(s.x, s.y);
    }
    return true;
}

size_t UiSystem::NodeCount() const {
    size_t n = 0;
    for (const UiTree::Tree& t : _tree->trees) n += t.nodes.size();
    return n;
}

const Draw2DList& UiSystem::BuildDrawList() {
    Update(true);
    _drawList.Clear();
    UiTree& t = *_tree;
    std::vector<int> order(t.batches.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // World-space canvases first (far to near), then overlays; lower sorting orders underneath.
    std::stable_sort(order.begin(), order.end(), [&t](int a, int b) {
        const UiTree::Batch& ba = t.batches[static_cast<size_t>(a)];
        const UiTree::Batch& bb = t.batches[static_cast<size_t>(b)];
        const UiTree::Tree& ta = t.trees[static_cast<size_t>(ba.tree)];
        const UiTree::Tree& tb = t.trees[static_cast<size_t>(bb.tree)];
        if (ta.world != tb.world) return ta.world;
        if (ba.sortingOrder != bb.sortingOrder) return ba.sortingOrder < bb.sortingOrder;
        if (ta.world && ba.tree != bb.tree) return ta.distance > tb.distance;
        return false;
    });
    UiMesh& mesh = t.mesh;
    for (int bi : order) {
        const UiTree::Batch& batch = t.batches[static_cast<size_t>(bi)];
        const UiTree::Tree& tree = t.trees[static_cast<size_t>(batch.tree)];
        const WorldToScreenFunction& project = ProjectionFor(*tree.canvas);
        for (int ni : batch.nodes) {
            const UiTree::Node& n = tree.nodes[static_cast<size_t>(ni)];
            if (n.graphic == nullptr || !n.projected || n.alpha <= 0.0f || !n.graphic->IsActiveAndEnabled()) continue;
            if (n.mask != nullptr && !n.mask->ShowMaskGraphic()) continue;
            const Matrix4x4& m = n.transform->LocalToWorldMatrix();
            // Screen pixels per local unit, for glyph baking.
            float w = n.localRect.width;
            float pixelScale = w > 0.0f ? Vector2::Distance(n.screen[1], n.screen[2]) / w : m.LossyScale().x;
            mesh.Clear();
            mesh.SetPixelScale(pixelScale);
            n.graphic->PopulateMesh(mesh);
            if (mesh.Empty()) continue;
            auto base = static_cast<uint32_t>(_drawList.vertices.size());
            bool ok = true;
            for (const UiVertex& v : mesh.Vertices()) {
                Vector3 wp = m.MultiplyPoint3x4(Vector3(v.position.x, v.position.y, 0.0f));
                Vector2 sp(wp.x, wp.y);
                if (tree.world) {
                    Vector3 s;
                    if (!project || !project(wp, s) || s.z <= 0.0f) {
                        ok = false;
                        break;
                    }
                    sp = Vector2(s.x, s.y);
                }
                Color32 c = v.color;
                c.a = static_cast<uint8_t>(Mathf::RoundToInt(static_cast<float>(c.a) * n.alpha));
                _drawList.vertices.push_back({sp, v.uv, c});
            }
            if (!ok) {
                _drawList.vertices.resize(base);
                continue;
            }
            engine::Rect clip = n.clipped ? n.clip : engine::Rect();
            if (n.clipped && clip.width <= 0.0f) {
                // Fully clipped away.
                _drawList.vertices.resize(base);
                continue;
            }
            for (const UiMeshPart& part : mesh.Parts()) {
                if (part.indexCount == 0) continue;
                auto first = static_cast<uint32_t>(_drawList.indices.size());
                for (uint32_t k = 0; k < part.indexCount; ++k) {
                    _drawList.indices.push_back(base + mesh.Indices()[part.firstIndex + k]);
                }
                if (!_drawList.commands.empty()) {
                    Draw2DCommand& last = _drawList.commands.back();
                    if (last.texture == part.texture && last.clip == clip && last.firstIndex + last.indexCount == first) {
                        last.indexCount += part.indexCount;
                        continue;
                    }
                }
                _drawList.commands.push_back({part.texture, first, part.indexCount, clip});
            }
        }
    }
    return _drawList;
}

void UiSystem::Render() {
    Refresh();  // first: the cached nodes are only valid after it
    // Cross-fades run while their graphic is drawn here (a hidden one waits); finished ones leave the list.
    float dt = Time::DeltaTime(), udt = Time::UnscaledDeltaTime();
    const UiTree& t = *_tree;
    std::erase_if(Graphic::Fading(), [&t, dt, udt](const Handle<Graphic>& h) {
        Graphic* g = h.Get();
        if (g == nullptr) return true;
        if (g->IsCrossFading()) {
            const RectTransform& r = g->Rect();
            if (r._nodeBuild != t.build) return false;
            if (t.trees[static_cast<size_t>(r._nodeTree)].nodes[static_cast<size_t>(r._nodeIndex)].graphic != g) return false;
            g->AdvanceCrossFade(dt, udt);
            if (g->IsCrossFading()) return false;
        }
        g->_fadeListed = false;
        return true;
    });
    // Headless runs draw only when asked or when a frame is really drawn (an off-screen screenshot): a
    // picture of the game without its UI would show something the player never sees.
    if (Application::IsHeadless() && !_drawWhenHeadless) {
        RenderSystem* renderer = Runtime::Current().FindSystem<RenderSystem>();
        if (renderer == nullptr || !renderer->HasGpu()) return;
    }
    BuildDrawList();
    auto& lists = Draw2DQueue::Lists();
    if (std::find(lists.begin(), lists.end(), &_drawList) == lists.end()) Draw2DQueue::Submit(&_drawList);
}

} // namespace engine::ui
