#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

bool HasEnabled(const GameObject& go, bool groupsOnly) {
    for (const auto& c : go.Components()) {
        if (!c->IsEnabled()) continue;
        if (groupsOnly ? dynamic_cast<LayoutGroup*>(c.get()) != nullptr : dynamic_cast<ILayoutController*>(c.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

void CollectPreOrder(RectTransform& rt, std::vector<RectTransform*>& out) {
    if (!rt.GetGameObject().ActiveInHierarchy()) return;
    out.push_back(&rt);
    for (Transform* child : rt.GetTransform().Children()) {
        if (auto* c = child->GetGameObject().GetComponent<RectTransform>()) CollectPreOrder(*c, out);
    }
}

void RunControllers(RectTransform& rt, Axis axis) {
    // Fitters size their own object before its group places the children inside it.
    std::vector<ILayoutController*> controllers;
    for (const auto& c : rt.GetGameObject().Components()) {
        if (!c->IsEnabled()) continue;
        if (auto* lc = dynamic_cast<ILayoutController*>(c.get())) controllers.push_back(lc);
    }
    std::stable_partition(controllers.begin(), controllers.end(), [](ILayoutController* c) { return c->IsSelfController(); });
    for (ILayoutController* c : controllers) {
        if (axis == Axis::Horizontal) c->SetLayoutHorizontal();
        else c->SetLayoutVertical();
    }
}

} // namespace

std::vector<Handle<RectTransform>>& LayoutRebuilder::Pending() {
    static std::vector<Handle<RectTransform>> pending;
    return pending;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (IsRebuilding()) return;
    // The outermost layout group of the unbroken chain of groups above decides the sizes.
    RectTransform* root = HasEnabled(rect.GetGameObject(), false) ? &rect : nullptr;
    for (RectTransform* p = rect.ParentRect(); p != nullptr && HasEnabled(p->GetGameObject(), true); p = p->ParentRect()) {
        root = p;
    }
    if (root == nullptr) return;
    auto& pending = Pending();
    for (const auto& h : pending) {
        if (h.Get() == root) return;
    }
    pending.emplace_back(root);
    UiBehaviour::MarkUiChanged();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    ++_rebuilding;
    std::vector<RectTransform*> nodes;
    CollectPreOrder(rect, nodes);
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        // Sizes bottom-up (children before parents), then controllers top-down.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            std::vector<LayoutGroup*> groups;
            (*it)->GetGameObject().GetComponents(groups);
            for (LayoutGroup* g : groups) {
                if (g->IsEnabled()) g->CalculateLayoutInput(axis);
            }
        }
        for (RectTransform* rt : nodes) RunControllers(*rt, axis);
    }
    --_rebuilding;
    rect.SyncTransforms();
    UiBehaviour::MarkUiChanged();
}

void LayoutRebuilder::RebuildPending() {
    // Rebuilding can queue more (a text resized by a fitter); a few rounds settle it.
    for (int round = 0; round < 4 && !Pending().empty(); ++round) {
        std::vector<Handle<RectTransform>> batch;
        batch.swap(Pending());
        for (const auto& h : batch) {
            RectTransform* rt = h.Get();
            if (rt == nullptr || !rt->GetGameObject().ActiveInHierarchy()) continue;
            // A queued layout inside another queued one is rebuilt with it.
            bool nested = false;
            for (const auto& other : batch) {
                RectTransform* o = other.Get();
                if (o != nullptr && o != rt && o->GetGameObject().ActiveInHierarchy() && rt->GetTransform().IsChildOf(o->GetTransform())) {
                    nested = true;
                    break;
                }
            }
            if (!nested) ForceRebuildLayoutImmediate(*rt);
        }
    }
    Pending().clear();
}

bool LayoutRebuilder::HasPending() { return !Pending().empty(); }

} // namespace engine::ui
