/*
 * Queues layout roots and rebuilds them. MarkLayoutForRebuild climbs from a rectangle to the
 * outermost group that affects it and stores that root once in a shared list, which RebuildPending
 * drains in rounds. A rebuild gathers the active subtree, then finishes the horizontal axis before
 * the vertical one, so heights can depend on widths already set. Marks made while IsRebuilding is
 * true are ignored.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

bool HasEnabled(const RectTransform& rt, bool groupsOnly) {
    return rt.FindEnabled(groupsOnly ? UiBehaviour::KindLayoutGroup : UiBehaviour::KindLayoutController) != nullptr;
}

struct Gathered {
    std::vector<LayoutGroup*> groups;            // pre-order
    std::vector<ILayoutController*> controllers;  // pre-order, fitters before groups per object
};

// An inactive object, or one without a RectTransform, ends the walk, so nothing below it is
// gathered either.
void Gather(Transform& t, Gathered& out) {
    GameObject& go = t.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    RectTransform* rt = RectTransform::Find(go);
    if (rt == nullptr) return;
    // Remembers where this object's controllers begin, so the partition below reorders these alone
    // and leaves the entries of its ancestors in place.
    size_t firstController = out.controllers.size();
    for (UiBehaviour* c : rt->UiComponents()) {
        if (!c->IsEnabled()) continue;
        if (ILayoutController* lc = c->AsLayoutController()) {
            out.controllers.push_back(lc);
            if (c->Is(UiBehaviour::KindLayoutGroup)) out.groups.push_back(static_cast<LayoutGroup*>(c));
        }
    }
    // Fitters size their own object before its group places the children inside it.
    std::stable_partition(out.controllers.begin() + static_cast<long>(firstController), out.controllers.end(),
                          [](ILayoutController* c) { return c->IsSelfController(); });
    for (Transform* child : t.Children()) Gather(*child, out);
}

} // namespace

// The entries are handles because a rectangle may be gone by the time the list is drained;
// RebuildPending tests each one for null.
std::vector<Handle<RectTransform>>& LayoutRebuilder::Pending() {
    static std::vector<Handle<RectTransform>> pending;
    return pending;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (IsRebuilding()) return;
    // The outermost layout group of the unbroken chain of groups above decides the sizes.
    RectTransform* root = HasEnabled(rect, false) ? &rect : nullptr;
    // The climb ends at the first parent without an enabled group, so a group above such a gap is
    // not marked.
    for (RectTransform* p = rect.ParentRect(); p != nullptr && HasEnabled(*p, true); p = p->ParentRect()) {
        root = p;
    }
    // Neither the rectangle itself nor its direct parent controls any layout, so there is nothing
    // to rebuild.
    if (root == nullptr) return;
    auto& pending = Pending();
    for (const auto& h : pending) {
        if (h.Get() == root) return;
    }
    pending.emplace_back(root);
    UiBehaviour::MarkUiChanged();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    // A count rather than a flag, so a nested rebuild does not end the state of the outer one.
    ++_rebuilding;
    Gathered gathered;
    Gather(rect.GetTransform(), gathered);
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        // Sizes bottom-up (children before parents), then controllers top-down.
        for (auto it = gathered.groups.rbegin(); it != gathered.groups.rend(); ++it) (*it)->CalculateLayoutInput(axis);
        for (ILayoutController* c : gathered.controllers) {
            if (axis == Axis::Horizontal) c->SetLayoutHorizontal();
            else c->SetLayoutVertical();
        }
    }
    --_rebuilding;
    // Has to follow both axes and the decrement: RectTransform setters skip their own sync during
    // a rebuild, so the Transforms are still behind here.
    rect.SyncTransforms();
    UiBehaviour::MarkUiChanged();
}

void LayoutRebuilder::RebuildPending() {
    // Rebuilding can queue more (a text resized by a fitter); a few rounds settle it.
    for (int round = 0; round < 4 && !Pending().empty(); ++round) {
        std::vector<Handle<RectTransform>> batch;
        // Swapping empties the shared list first, so marks made during this round wait for the
        // next one instead of growing the vector being walked.
        batch.swap(Pending());
        for (const auto& h : batch) {
            RectTransform* rt = h.Get();
            if (rt == nullptr || !rt->GetGameObject().ActiveInHierarchy()) continue;
            // A queued layout inside another queued one is rebuilt with it.
            bool nested = false;
            for (const auto& other : batch) {
                RectTransform* o = other.Get();
                // An inactive outer entry does not count, because it is skipped itself and would
                // not rebuild this one.
                if (o != nullptr && o != rt && o->GetGameObject().ActiveInHierarchy() && rt->GetTransform().IsChildOf(o->GetTransform())) {
                    nested = true;
                    break;
                }
            }
            if (!nested) ForceRebuildLayoutImmediate(*rt);
        }
    }
    // Entries still queued after four rounds are dropped, so layouts that keep queuing each other
    // cannot loop forever.
    Pending().clear();
}

bool LayoutRebuilder::HasPending() { return !Pending().empty(); }

} // namespace engine::ui
