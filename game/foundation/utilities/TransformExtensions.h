#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Zubaris::Utilities {

class TransformExtensions {
public:
    /// Local position (0,0,0), local Euler angles (0,0,0), local scale (1,1,1).
    static void Reset(engine::Transform& tr);
    /// The direct children in order.
    static std::vector<engine::Transform*> GetChilds(const engine::Transform& tr);
    static void ForEachChild(const engine::Transform& tr, const std::function<void(engine::Transform&)>& action);
    /// The first direct child with the tag, or null.
    static engine::Transform* FindChildWithTag(const engine::Transform& parent, const std::string& tag);
    /// Every descendant with the tag, depth first (a child, then its own matches, then the next child).
    static std::vector<engine::Transform*> FindChildrenWithTag(const engine::Transform& parent, const std::string& tag);
    /// Every descendant whose layer is in the mask, in the same order.
    static std::vector<engine::Transform*> FindChildrenWithLayerMask(const engine::Transform& parent, uint32_t layerMask);
    /// The parent itself when its name contains `phrase` (ignoring case), else the first such
    /// descendant depth first, or null.
    static engine::Transform* FindChildThatContains(engine::Transform& parent, const std::string& phrase);
};

} // namespace Zubaris::Utilities
