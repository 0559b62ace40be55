/*
 * Resets transforms and searches their hierarchies by tag, layer or name. The two searches that
 * return lists share one recursive walk and differ just in the test they hand to it. The name
 * search has its own recursion, because it tests the starting transform too and stops at the first
 * hit.
 */
#include "foundation/utilities/TransformExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "foundation/utilities/StringExtensions.h"

namespace Zubaris::Utilities {

using engine::Transform;

namespace {
// Appends matches to `out` in pre-order and leaves `parent` itself untested. With children A
// (holding B and C) and D, all matching, the result is A, B, C, D.
void CollectDescendants(const Transform& parent, const std::function<bool(const Transform&)>& match,
                        std::vector<Transform*>& out) {
    for (Transform* child : parent.Children()) {
        if (match(*child)) out.push_back(child);
        // Descends whether or not the child matched, so matches below a non-matching child are
        // found.
        CollectDescendants(*child, match, out);
    }
}
} // namespace

void TransformExtensions::Reset(Transform& tr) {
    tr.SetLocalPosition(engine::Vector3::Zero());
    tr.SetLocalEulerAngles(engine::Vector3::Zero());
    tr.SetLocalScale(engine::Vector3::One());
}

// The caller gets its own vector; changing it leaves the hierarchy as it is.
std::vector<Transform*> TransformExtensions::GetChilds(const Transform& tr) { return tr.Children(); }

// Children added by the action are not visited. The copy holds plain pointers, so a child must
// stay alive until its turn.
void TransformExtensions::ForEachChild(const Transform& tr, const std::function<void(Transform&)>& action) {
    // A copy, so an action that re-parents children does not disturb the walk.
    std::vector<Transform*> children = tr.Children();
    for (Transform* child : children) action(*child);
}

// Looks one level down, unlike FindChildrenWithTag, which searches the whole subtree.
Transform* TransformExtensions::FindChildWithTag(const Transform& parent, const std::string& tag) {
    for (Transform* child : parent.Children()) {
        if (child->GetGameObject().CompareTag(tag)) return child;
    }
    return nullptr;
}

std::vector<Transform*> TransformExtensions::FindChildrenWithTag(const Transform& parent, const std::string& tag) {
    std::vector<Transform*> out;
    CollectDescendants(parent, [&tag](const Transform& t) { return t.GetGameObject().CompareTag(tag); }, out);
    return out;
}

std::vector<Transform*> TransformExtensions::FindChildrenWithLayerMask(const Transform& parent, uint32_t layerMask) {
    std::vector<Transform*> out;
    CollectDescendants(
        parent, [layerMask](const Transform& t) { return engine::LayerMask::Contains(layerMask, t.GetGameObject().Layer()); },
        out);
    return out;
}

// The whole subtree of one child is searched before its next sibling, so a deep match under the
// first child wins over a direct second child.
Transform* TransformExtensions::FindChildThatContains(Transform& parent, const std::string& phrase) {
    if (StringExtensions::Contains(parent.GetGameObject().Name(), phrase, StringComparison::OrdinalIgnoreCase)) {
        return &parent;
    }
    for (Transform* child : parent.Children()) {
        if (Transform* found = FindChildThatContains(*child, phrase)) return found;
    }
    return nullptr;
}

} // namespace Zubaris::Utilities
