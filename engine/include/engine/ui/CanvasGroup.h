#pragma once
// Alpha and input switches for a whole subtree. Values multiply (alpha) or AND (interactable,
// blocksRaycasts) with the groups above, up to and including a group that ignores its parents.
// A disabled CanvasGroup component has no effect.
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class CanvasGroup : public UiBehaviour {
public:
    CanvasGroup() = default;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);  // clamped to 0..1
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    /// When off, graphics below are invisible to hit tests (presses pass to what lies underneath).
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on);

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    /// The combined effect of every group on `object` and its parents.
    static Effect Evaluate(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine::ui
